#!/usr/bin/env bash
# Account: the trial sign-in reaches the tab shell and switches its tabs; a new student registers
# and signs in; the password is changed and the new one signs in; the profile is edited and shows
# the change after a restart. The forgotten-password form is sent on the way.
# Usage: journey_account.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media
start_client

# Sign-in page buttons and the tab shell's bar, in window coordinates.
signin_enjoy() { tap 633 533; }
signin_register() { tap 633 651; }
signin_forget() { tap 640 694; }
tab() { tap $((128 + 256 * $1)) 692; sleep 1; }

# 1. The trial sign-in opens the tab shell with the notices; every tab of its bar in turn.
wait_page LoginPage
sleep 1
tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
shot 1-sign-in
signin_enjoy
wait_page TabsPage
grep -q "event login for student" "$out/service.log" || fail "the trial sign-in event did not reach the service"
wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the tab shell loaded no notices"
sleep 1.5
shot 2-tabs-home
tab 1
shot 3-tabs-messages
tab 2
shot 4-tabs-mine
tab 3
shot 5-tabs-search
tab 4
shot 6-tabs-find
tab 0

# 2. The guest signs out from the mine tab, which closes the client.
tab 2
scroll_at 640 390 12
sleep 0.6
shot 7-tabs-mine-end
tap 232 622
sleep 1
tap 746 408
wait_page LoginPage 2
wait_client_exit 0

# 3. A new student registers: the guide, "下一步", the form, "送出", the success page.
start_client
wait_page LoginPage
sleep 1
tap 1000 600
signin_register
wait_page RegisterUserPage
sleep 1.5
shot 8-register-guide
tap 640 260 # "下一步", under the guide
sleep 1
shot 9-register-form
