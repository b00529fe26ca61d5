#!/usr/bin/env bash
# Back requests where there is nothing to go back to, and a page left while it loads: Esc on the
# sign-in page and Esc, Alt+Left and the mouse's back button on the shell's home pane leave the
# program running; the first hall, whose catalogue answers slowly, opened and left at once, leaves
# no "加载中..." over the shell, neither before the late answer nor after it.
# Usage: journey_back_home.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
catalogue_delay_ms=8000
journey_start "$1" "$2" --delay-path "/catalogue/api/belrosa/v2/newcategory=$catalogue_delay_ms"
start_client

still_running() {
  sleep 1
  [ ! -s "$out/client.status" ] || fail "$1 ended the program (status $(cat "$out/client.status"))"
  [ -n "$(client_window)" ] || fail "$1: the window is gone"
}

# 1. Esc on the sign-in page, the first page then: nothing happens.
wait_page LoginPage
sleep 1
tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
key Escape
still_running "Esc on the sign-in page"
shot 1-sign-in-after-esc

# 2. Signed in, the home pane takes Esc, Alt+Left and the mouse's back button, twice each in a row:
# the shell stays, with its home pane.
sign_in_student
pane_home
for press in "key Escape" "key alt+Left" "xdotool mousemove 700 500 click 8"; do
  $press
  $press
  still_running "$press on the home pane"
done
[ "$(count_lines "$out/client.log" '^WinTabsPage Lifecycle.dispose')" -eq 1 ] ||
  fail "the shell was closed by a back request" # the first one went when the sign-in page came
shot 2-home-after-back

# 3. The first hall waits for its slow catalogue under "加载中...".
pane_find
tap 640 233
wait_page LecturePage
wait_lines "$out/service.log" 20 1 "^catalogue /catalogue/api/belrosa/v2/newcategory?scope=tarvo: 200" ||
  fail "the catalogue was not asked for the hall"
sleep 1
shot 3-hall-loading
overlay_shown 3-hall-loading || fail "the hall shows no loading overlay while it waits"

# 4. Back at once, and to the home pane: no overlay over the shell, while the answer is still on
# its way and after it has come.
key Escape
wait_lines "$out/client.log" 10 1 "^LecturePage Lifecycle.dispose" || fail "the hall did not close"
sleep 0.6
shot 4-discover-after-back
overlay_shown 4-discover-after-back && fail "the hall's overlay stayed over the discover pane"
pane_home
shot 5-home
overlay_shown 5-home && fail "the hall's overlay stayed over the home pane"
sleep $((catalogue_delay_ms / 1000 + 1))
shot 6-home-after-the-answer
overlay_shown 6-home-after-the-answer && fail "the late answer showed something over the home pane"
still_running "the late answer"

close_client
echo "journey: back on the first pages stays, and a hall left while loading leaves no overlay; screenshots in $out"
