#!/usr/bin/env bash
# The two article lists from the discover pane: each opens on its blog's newest posts, loads the
# next page when the wheel is turned on past its end until the blog has no more, and starts over
# when dragged down past its top.
# Usage: journey_articles.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client
sign_in_student
pane_find
shot 1-discover

# The wheel turned on past the end, after a pause at the end (a turn that is still scrolling there
# does not pull); the pull is let go when the wheel rests.
pull_past_end() {
  scroll_at 700 420 25
  sleep 0.6
  scroll_at 700 420 3
}
# A drag down past the top, held for a screenshot, then let go.
drag_past_top() {
  scroll_at 700 420 -30
  sleep 0.6
  xdotool mousemove 710 250 mousedown 1
  for y in 290 330 370 410; do xdotool mousemove 710 "$y"; sleep 0.05; done
  sleep 0.4
  shot "$1"
  xdotool mouseup 1
  sleep 0.4
}
blog_pages() { count_lines "$out/service.log" "^blog $1 posts page $2 of 10: $3"; }

# 1. The first blog: ten posts, the next three on a pull past the end, then no more.
tap 640 131
wait_page FineIndexPage
wait_lines "$out/service.log" 20 1 "^blog fine posts page 1 of 10: 200" || fail "the first page was not asked for"
sleep 2
shot 2-fine
pull_past_end
wait_lines "$out/service.log" 20 1 "^blog fine posts page 2 of 10: 200" || fail "the second page was not asked for"
shot 3-fine-more
sleep 1.5
pull_past_end
shot 4-fine-no-more
[ "$(blog_pages fine 3 '')" -eq 0 ] || fail "a page past the blog's last one was asked for"

# 2. Dragged down past the top: the first page again.
drag_past_top 5-fine-pulled
wait_lines "$out/service.log" 20 2 "^blog fine posts page 1 of 10: 200" || fail "the pull did not refresh"
sleep 1.5
shot 6-fine-refreshed
# Loading goes on after the refresh, from the second page again.
pull_past_end
wait_lines "$out/service.log" 20 2 "^blog fine posts page 2 of 10: 200" || fail "loading did not start over"
key Escape
sleep 1

# 3. The second blog holds two whole pages: the third is refused, which ends loading quietly.
tap 640 182
wait_page CulturePage
wait_lines "$out/service.log" 20 1 "^blog culture posts page 1 of 10: 200" || fail "the first page was not asked for"
sleep 2
shot 7-culture
pull_past_end
wait_lines "$out/service.log" 20 1 "^blog culture posts page 2 of 10: 200" || fail "the second page was not asked for"
sleep 1.5
pull_past_end
wait_lines "$out/service.log" 20 1 "^blog culture posts page 3 of 10: 400" || fail "the third page was not asked for"
shot 8-culture-no-more
sleep 1.5
pull_past_end
sleep 0.5
[ "$(blog_pages culture 4 '')" -eq 0 ] || fail "loading went on past the refusal"
grep -q "^CulturePage Lifecycle.initState" "$out/client.log" || fail "the second list did not open"

key Escape
sleep 1
grep -q "^CulturePage Lifecycle.dispose" "$out/client.log" || fail "the second list did not close"
echo "journey: both article lists opened, loaded more, ended and refreshed; screenshots in $out"
