#!/usr/bin/env bash
# The update check from the mine pane, the teaching-material downloads from its tile, and the two
# web pages, which no screen opens (the program pushes them on SIGUSR1, see COLLEGE_OPEN_ROUTE).
# Measures the client's resident memory on the home pane before and after a web page was open, and
# checks that the web engine is mapped only once a web page has opened.
# Usage: journey_update_downloads.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
# Chromium, built without the sanitizers, deletes some objects through a base of another size.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
export COLLEGE_OPEN_ROUTE="web_search_page"
start_client
sign_in_student
program=$(pgrep -P "$client" | head -n1)
[ -n "$program" ] || fail "the program's process was not found"
shot 0-home

pane_mine
shot 1-mine

# The downloads page from its tile: the first level, then the second.
tap 599 660
wait_page SomedownloadPage
sleep 1.5
shot 2-downloads
tap 185 28
sleep 1.5
shot 3-downloads-second-level
key Escape
sleep 1

# The update page from the mine pane's row "检查更新", then the check itself.
scroll_at 730 390 12
sleep 0.6
shot 4-mine-rows
tap 248 519
wait_page UpdateIndexPage
sleep 1
shot 5-update
tap 985 74
sleep 0.5
shot 6-update-latest
key Escape
pane_home

# The home pane before any web page: the web engine is not mapped.
sleep 2
mapped() { grep -c "libQt6WebEngineCore" "/proc/$program/maps" 2>/dev/null || true; }
resident() { awk '/^VmRSS/ {print $2}' "/proc/$program/status"; }
[ "$(mapped)" -eq 0 ] || fail "the web engine is mapped before any web page opened"
before=$(resident)

# The web search page: the retrieval site in the page, a link followed with a click, the page's
# back button.
kill -USR1 "$program"
wait_page WebSearchPage
sleep 4
shot 7-web-search
[ "$(mapped)" -gt 0 ] || fail "the web search page did not load the web engine"
tap 80 247 # "弟子规"
sleep 2
shot 8-web-search-text
tap 562 690 # the page's back button
sleep 2
shot 9-web-search-back
key Escape
wait_lines "$out/client.log" 10 1 "^WebSearchPage Lifecycle.dispose" || fail "the web search page did not close"

# The home pane again, with the web page gone: what having opened one costs.
sleep 3
after=$(resident)
shot 10-home-after-web-page
{
  echo "resident memory on the home pane before any web page: $before kB"
  echo "resident memory on the home pane after the web search page was open once: $after kB"
  echo "web engine libraries mapped after: $(grep -o '[^/ ]*libQt6WebEngine[^ ]*' "/proc/$program/maps" | sort -u | tr '\n' ' ')"
  helpers=$(pgrep -f QtWebEngineProcess | while read -r pid; do
    [ "$(awk '/^PPid/ {print $2}' "/proc/$pid/status" 2>/dev/null)" = "$program" ] && echo "$pid"; done)
  echo "web engine helper processes of the client after: $(echo $helpers | wc -w)," \
    "$(for pid in $helpers; do awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; done | awk '{s += $1} END {print s + 0}') kB resident"
} | tee "$out/memory.txt"

# Sign out, which closes the client (the shared close_client step cannot close it without a
# window manager).
sign_out() {
  pane_mine
  scroll_at 730 390 12
  sleep 0.6
  tap 232 678 # "退出"
  sleep 1
  tap 746 408 # "是"
  wait_client_exit 0
}
sign_out

# The blog view, in a second run.
export COLLEGE_OPEN_ROUTE="blog_view_page {\"link\":\"http://127.0.0.1:$port/fine/blog/\",\"title\":\"t\",\"content\":\"c\"}"
start_client
sign_in_student
program=$(pgrep -P "$client" | head -n1)
kill -USR1 "$program"
wait_page BlogViewPage
sleep 4
shot 11-blog-view
key Escape
wait_lines "$out/client.log" 10 1 "^BlogViewPage Lifecycle.dispose" || fail "the blog view did not close"
sign_out

echo "journey: update check, downloads, web search page and blog view passed; screenshots in $out"
