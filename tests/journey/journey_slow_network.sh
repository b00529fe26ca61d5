#!/usr/bin/env bash
# A slow network: the service trickles its reply to the sign-in, ten bytes a second. The sign-in
# fails as a time-out does within the bound that the receive time-out (3 s) gives, not after the
# minutes the reply would take: the overlay goes and the failure's text shows. On a good link again,
# the same press signs in.
# Usage: journey_slow_network.sh <bin directory> <output directory>
source "$(dirname "$0")/lib.sh"
journey_start "$1" "$2" --no-media --log-exchanges --trickle-while "$2/trickle"
start_client

# 1. The sign-in page, the form filled in.
wait_page LoginPage
sleep 1
tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
tap 630 393
type_text 20260001
tap 630 434
type_text sample-pass

# 2. The link fails: the reply trickles in, and the overlay says the sign-in runs.
touch "$out/trickle"
tap 633 474
wait_lines "$out/service.log" 5 1 "^request [0-9]* [0-9]* POST /college/api/auth/login$" ||
  fail "the sign-in did not reach the service"
sleep 1
shot 1-signing-in-on-a-slow-link

# 3. Within the head's bound (the receive time-out after the request) the client gave the reply up,
# measured on the service's clock from the request to the client's leaving.
# check_given_up <n>: the n-th sign-in on the trickling link.
check_given_up() {
  wait_lines "$out/service.log" 20 "$1" "^cut " || fail "the client did not give up on the trickled reply"
  local asked left took
  asked=$(grep " POST /college/api/auth/login$" "$out/service.log" | sed -n "$1p" | cut -d' ' -f3)
  left=$(grep "^cut " "$out/service.log" | sed -n "$1p" | cut -d' ' -f3)
  took=$(((left - asked) / 1000))
  echo "the client gave sign-in $1's reply up after $took ms"
  # The service notes the request when it has read it, a little after it went out.
  [ "$took" -ge 2900 ] || fail "the client gave up after $took ms, before the receive time-out"
  [ "$took" -le 4000 ] || fail "the client gave up after $took ms, past its bound"
}
check_given_up 1
sleep 0.3
shot 2-sign-in-failed
# Still on the sign-in page: the shell opened once only, at the start.
[ "$(count_lines "$out/client.log" "^WinTabsPage Lifecycle.initState")" -eq 1 ] || fail "the shell opened"

# The same, maximised: the press goes out once more and fails within its bound again.
sleep 2 # the failure's toast goes
maximise_window
tap 942 623 # "登入" in the maximised window
check_given_up 2
sleep 0.3
shot_screen 2-sign-in-failed-maximised
restore_window
[ "$(count_lines "$out/client.log" "^WinTabsPage Lifecycle.initState")" -eq 1 ] || fail "the shell opened"

# 4. The link is good again: the same press signs in.
rm -f "$out/trickle"
tap 633 474
wait_page WinTabsPage 2
wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the notices were not loaded"
sleep 1.5
shot 3-signed-in-again
close_client

echo "journey: a sign-in on a trickling link fails within its bound and a retry signs in; screenshots in $out"
