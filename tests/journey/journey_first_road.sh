#!/usr/bin/env bash
# A student's first road: start, sign in, the home pane maximised, switch panes, open a notice tab,
# sign out.
# Usage: journey_first_road.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client

# 1. Start: no stored record, so the shell hands over to the sign-in page.
wait_page LoginPage
sleep 1
tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
shot 1-sign-in

# 2. Sign in with the sample student.
tap 630 393
type_text 20260001
tap 630 434
type_text sample-pass
tap 633 474
wait_page WinTabsPage 2
grep -q "^LoginPage Lifecycle.dispose" "$out/client.log" || fail "the sign-in page stayed open"
grep -q "event windows_login for student" "$out/service.log" || fail "the sign-in event did not reach the service"
wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the notices were not loaded"
sleep 1.5
shot 2-home
# Maximised, the carousel and the tiles take the room; back to where the journey goes on.
maximise_window
shot_screen 2-home-maximised
restore_window

# 3. The messages pane, then its second notice tab.
pane_messages
shot 3-messages
tap 350 77
sleep 1.5
shot 4-messages-activities

# 4. The mine pane, then sign out: the confirmation, "是", the sign-in page, and the close request.
pane_mine
shot 5-mine
grep -q '"userInfo"' "$prefs" || fail "no stored sign-in record"
scroll_at 730 390 12 # the pane to its end
sleep 0.6
shot 5-mine-end
tap 232 678
sleep 1
shot 6-sign-out-question
tap 746 408
wait_page LoginPage 2
grep -q "signed out student" "$out/service.log" || fail "the sign-out did not reach the service"
wait_client_exit 0
! grep -q '"userInfo"' "$prefs" || fail "the sign-in record is still stored"

echo "journey: start, sign in, panes, notice tab, sign out passed; screenshots in $out"
