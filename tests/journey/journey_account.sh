#!/usr/bin/env bash
# Account: the trial sign-in reaches the tab shell and switches its tabs; a new student registers
# and signs in; the password is changed and the new one signs in; the profile is edited and shows
# the change after a restart; a sign-out the service refuses leaves the student signed in. The
# forgotten-password form is sent on the way.
# Usage: journey_account.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
# While the file "refuse-logout" exists, the sample service refuses every sign-out.
journey_start "$1" "$2" --no-media --refuse-logout-while "$2/refuse-logout"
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
fill() { tap 640 "$1"; type_text "$2"; }
fill 145 "Li Ming"
tap 595 182 # "女"
fill 301 "12 Elm Street"
fill 421 "English"
fill 462 "UK"
fill 503 "li.ming@example.com"
fill 585 "newpass88"
fill 626 "newpass88"
shot 10-register-filled
scroll_at 640 400 10
sleep 0.5
shot 11-register-end
tap 633 650 # "送出"
wait_page successPage
number=$(sed -n 's/^registered Li Ming (li.ming@example.com) as student number \([0-9]*\)$/\1/p' "$out/service.log")
[ -n "$number" ] || fail "the sample service registered nobody"
sleep 1
shot 12-register-success
grep -q "^RegisterUserPage Lifecycle.dispose" "$out/client.log" || fail "the registration page stayed open"
tap 639 408 # "登入"
wait_lines "$out/client.log" 10 1 "^successPage Lifecycle.dispose" || fail "the success page did not close"
sleep 1
shot 13-back-to-sign-in

# 4. The forgotten-password form takes the new student number and closes once the service has
#    accepted it.
signin_forget
wait_page ForgetPassPage
sleep 1
shot 14-forget
tap 640 181
type_text "$number"
tap 640 223 # "提交"
sleep 0.5
shot 15-forget-sent
wait_lines "$out/client.log" 10 1 "^ForgetPassPage Lifecycle.dispose" || fail "the forgotten-password form did not close"

# 5. The new student signs in; the mine pane's "修改密码" changes the password.
sign_in_student "$number" newpass88
pane_mine
shot 16-mine-new-student
tap 485 133 # "修改密码"
wait_page ModifypwPage
sleep 1
shot 17-password
tap 640 100
type_text "changed99"
tap 640 141
type_text "changed99"
tap 640 201 # "确认修改"
wait_lines "$out/service.log" 10 1 "password of student .* changed" || fail "the password change did not reach the service"
sleep 0.3
shot 18-password-changed
key Escape
wait_lines "$out/client.log" 10 1 "^ModifypwPage Lifecycle.dispose" || fail "the password page did not close"
# Its message stays over the mine pane for its time: a tap meanwhile would only take it away.
sleep 2

# 6. The account opens the profile; the occupation is filled in and saved.
tap 390 134
wait_page UserInfoPage
sleep 1.5
shot 19-profile
tap 640 659 # "職業"
type_text "Engineer"
tap 1240 28 # "修改"
sleep 0.8
shot 20-profile-question
tap 746 408 # "是"
wait_lines "$out/service.log" 10 1 "profile of student .* saved: job Engineer" || fail "the profile was not saved"
saved_at=$(($(date +%s%N) / 1000000))
sleep 0.3
shot 21-profile-saved
# A tap on the message, over the e-mail field, takes it away before its time; the field beneath
# takes nothing (no caret in it on the picture).
tap_message_away 640 360 "$saved_at" 21-profile-message-tapped
overlay_shown 21-profile-saved || fail "no message for the saved profile"
key Escape
wait_lines "$out/client.log" 10 1 "^UserInfoPage Lifecycle.dispose" || fail "the profile page did not close"

# 7. Sign out; after a restart the old password is refused, the new one signs in and the profile
#    shows the saved occupation.
scroll_at 730 390 12
sleep 0.6
tap 232 678
sleep 1
tap 746 408
wait_page LoginPage 2
wait_client_exit 0
start_client
wait_page LoginPage
sleep 1
tap 1000 600
tap 630 393
type_text "$number"
tap 630 434
type_text newpass88
tap 633 474
sleep 2
[ "$(count_lines "$out/client.log" '^WinTabsPage Lifecycle.initState')" -eq 1 ] || fail "the old password still signs in"
shot 22-old-password-refused
sign_in_student_again() {
  tap 630 434
  key ctrl+a
  type_text changed99
  tap 633 474
  wait_page WinTabsPage 2
  sleep 1.5
}
sign_in_student_again
pane_mine
tap 390 134
wait_page UserInfoPage
sleep 1.5
shot 23-profile-after-restart

# 8. The service refuses the sign-out: the student stays signed in on the mine pane, the stored
#    sign-in stays, and the next start goes straight to the home pane.
key Escape
wait_lines "$out/client.log" 10 1 "^UserInfoPage Lifecycle.dispose" || fail "the profile page did not close"
touch "$out/refuse-logout"
scroll_at 730 390 12
sleep 0.6
tap 232 678
sleep 1
tap 746 408
wait_lines "$out/service.log" 10 1 "^refused the sign-out of student" || fail "the sign-out did not reach the service"
sleep 1.5
shot 24-sign-out-refused
scroll_at 730 390 -12
sleep 0.6
shot 25-still-signed-in
[ -s "$out/client.status" ] && fail "the client closed although the service refused the sign-out"
[ "$(count_lines "$out/client.log" '^LoginPage Lifecycle.initState')" -eq 1 ] ||
  fail "the sign-in page opened although the service refused the sign-out"
grep -q '"userInfo"' "$prefs" || fail "the stored sign-in was forgotten although the service refused the sign-out"
rm -f "$out/refuse-logout"
close_client
start_client
wait_page WinTabsPage
wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the restart did not sign in from the stored record"
sleep 1.5
shot 26-signed-in-after-restart
[ "$(count_lines "$out/client.log" '^LoginPage Lifecycle.initState')" -eq 0 ] || fail "the restart asked for a sign-in"
close_client

echo "journey: trial sign-in and tabs, registration, forgotten password, password change, profile after a restart, a refused sign-out passed; screenshots in $out"
