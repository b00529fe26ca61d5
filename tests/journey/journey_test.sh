#!/usr/bin/env bash
# A student's first road through the real program on a real X display (Xvfb), against the sample
# service: start, sign in, switch panes, open a notice tab, sign out. Input goes through xdotool as a
# user's would; a screenshot of the window is kept at each step in the output directory.
# Usage: journey_test.sh <bin directory> <output directory>
# Exit code 77 (skipped) when Xvfb, xdotool or ffmpeg is missing.
set -uo pipefail
bin="$(realpath "$1")"
out="$2"
rm -rf "$out" && mkdir -p "$out/home/.config/tarvocollegewindows" "$out/cache"

for tool in Xvfb xdotool ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log; do echo "--- $log"; tail -n 40 "$log"; done
  exit 1
}
# Waits up to $2 seconds until the file $1 holds $3 lines matching the pattern $4.
wait_lines() {
  local file="$1" seconds="$2" count="$3" pattern="$4" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(grep -c -- "$pattern" "$file" 2>/dev/null)" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}

# The display.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1300x760x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for ((i = 0; i < 100; i++)); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/display")"

# The sample service on a free port; the user's settings point the client at it.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$bin/sample-service" --port "$port" --no-media --cache "$out/cache" >"$out/service.log" 2>&1 &
pids+=($!)
wait_lines "$out/service.log" 20 1 "sample service on" || fail "the sample service did not start"
sed "s#127.0.0.1:8765#127.0.0.1:$port#g" "$bin/data/settings.json" \
  >"$out/home/.config/tarvocollegewindows/settings.json"

if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
(
  cd "$out" &&
    env -u QT_QPA_PLATFORM HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" \
      XDG_DATA_HOME="$out/home/.local/share" XDG_CACHE_HOME="$out/home/.cache" \
      XDG_RUNTIME_DIR="$out/home" "$bin/tarvocollegewindows" >"$out/client.log" 2>&1
  echo $? >"$out/client.status"
) &
client=$!
pids+=($client)

# The window's client area is 1280 x 720 at (10, 10); points below are in window coordinates.
shot() {
  ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY+10,10" -frames:v 1 "$out/$1.png" ||
    fail "no screenshot $1"
}
tap() {
  xdotool mousemove $(($1 + 10)) $(($2 + 10)) click 1
  sleep 0.4
}
type_text() { xdotool type --delay 40 "$1"; }

# 1. Start: no stored record, so the shell hands over to the sign-in page.
wait_lines "$out/client.log" 20 1 "^LoginPage Lifecycle.initState" || fail "the sign-in page did not open"
sleep 1
tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
shot 1-sign-in

# 2. Sign in with the sample student.
tap 630 393
type_text 20260001
tap 630 434
type_text sample-pass
tap 633 474
wait_lines "$out/client.log" 20 2 "^WinTabsPage Lifecycle.initState" || fail "the shell did not replace the sign-in page"
grep -q "^LoginPage Lifecycle.dispose" "$out/client.log" || fail "the sign-in page stayed open"
grep -q "event windows_login for student" "$out/service.log" || fail "the sign-in event did not reach the service"
wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the notices were not loaded"
sleep 1.5
shot 2-home

# 3. The messages pane, then its second notice tab.
tap 72 126
sleep 1
shot 3-messages
tap 350 77
sleep 1.5
shot 4-messages-activities

# 4. The mine pane, then sign out: the confirmation, "是", the sign-in page, and the close request.
tap 72 174
sleep 1
shot 5-mine
grep -q '"userInfo"' "$out/home/.config/tarvocollegewindows/preferences.json" || fail "no stored sign-in record"
xdotool mousemove 740 400 click --repeat 12 --delay 50 5 # scroll the pane to its end
sleep 1
shot 5-mine-end
tap 232 678
sleep 1
shot 6-sign-out-question
tap 746 408
wait_lines "$out/client.log" 20 2 "^LoginPage Lifecycle.initState" || fail "sign-out did not open the sign-in page"
grep -q "signed out student" "$out/service.log" || fail "the sign-out did not reach the service"
for ((i = 0; i < 200; i++)); do [ -s "$out/client.status" ] && break; sleep 0.1; done
[ -s "$out/client.status" ] || fail "the client did not close after signing out"
[ "$(cat "$out/client.status")" -eq 0 ] || fail "the client exited with $(cat "$out/client.status")"
! grep -q '"userInfo"' "$out/home/.config/tarvocollegewindows/preferences.json" || fail "the sign-in record is still stored"

echo "journey: start, sign in, panes, notice tab, sign out passed; screenshots in $out"
