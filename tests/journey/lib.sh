#!/usr/bin/env bash
# Shared steps of the journeys: the real program on its own Xvfb display against its own sample
# service on a free port, driven through xdotool as a user would, with a screenshot at each step.
# A journey script sources this file and calls `journey_start <bin directory> <output directory>`;
# everything it started stops when the script exits. Exit code 77 (skipped) when Xvfb, xdotool or
# ffmpeg is missing.
set -uo pipefail
# Without a session bus, the client's first D-Bus call would start one by forking the many-threaded
# (sanitized) process, and the child can hang for good on a lock another thread held: an address
# that refuses at once stands in for the bus when none is set.
: "${DBUS_SESSION_BUS_ADDRESS:=unix:path=/nonexistent/session-bus}"
export DBUS_SESSION_BUS_ADDRESS

journey_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
journey_pids=()
screen_width=1920
screen_height=1080
journey_cleanup() {
  for pid in "${journey_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap journey_cleanup EXIT

fail() {
  echo "FAIL: $*"
  local log report
  for log in "$out"/*.log; do
    echo "--- $log"
    # A sanitizer's report can be longer than the tail: its first line says what it found.
    report=$(grep -m1 -E '^==[0-9]+==(ERROR|WARNING)|runtime error:|Sanitizer has encountered' "$log")
    [ -n "$report" ] && echo "first sanitizer report: $report"
    tail -n 40 "$log"
  done
  exit 1
}

# Waits up to $2 seconds until the file $1 holds $3 lines matching the pattern $4.
wait_lines() {
  local file="$1" seconds="$2" count="$3" pattern="$4" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(count_lines "$file" "$pattern")" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}

# With the sample service started with --log-exchanges: waits up to $1 seconds until $2 requests
# "<METHOD> <path ending in $3>" have come and every request so far has had its reply.
wait_answered() {
  local seconds="$1" count="$2" pattern="^request [0-9]* [0-9]* $3\$" i
  wait_lines "$out/service.log" "$seconds" "$count" "$pattern" || return 1
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(count_lines "$out/service.log" '^reply ')" -ge "$(count_lines "$out/service.log" '^request ')" ] && return 0
    sleep 0.1
  done
  return 1
}

# The number of lines of $1 matching $2 (0 when the file does not exist yet).
count_lines() {
  local n
  n=$(grep -c -- "$2" "$1" 2>/dev/null)
  echo "${n:-0}"
}

# journey_start <bin directory> <output directory> [sample-service options...]
# Starts the display and the sample service and writes the user's settings; sets `bin`, `out`,
# `port`, `prefs` (the client's preferences file) and DISPLAY.
journey_start() {
  bin="$(realpath "$1")"
  out="$2"
  shift 2
  rm -rf "$out" && mkdir -p "$out/home/.config/tarvocollegewindows" "$out/cache"
  for tool in Xvfb xdotool ffmpeg python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done

  exec 3>"$out/display"
  # A screen a window can be maximised on; the window itself opens at (10, 10), 1280 x 720.
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
  journey_pids+=($!)
  exec 3>&-
  local i
  for ((i = 0; i < 100; i++)); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$out/display")"

  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$bin/sample-service" --port "$port" --cache "$out/cache" "$@" >"$out/service.log" 2>&1 &
  journey_pids+=($!)
  wait_lines "$out/service.log" 60 1 "sample service on" || fail "the sample service did not start"
  sed "s#127.0.0.1:8765#127.0.0.1:$port#g" "$bin/data/settings.json" \
    >"$out/home/.config/tarvocollegewindows/settings.json"
  prefs="$out/home/.config/tarvocollegewindows/preferences.json"
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  export COLLEGE_AUDIO_OUTPUT=null
  # Lessons play from the sample service over https with its own CA, trusted for this run only.
  export COLLEGE_EXTRA_CA_FILE="$out/cache/ca.pem"
  client_run=0
}

# Writes a stored sign-in of the sample student, as the sign-in page writes it, so that the next
# client starts on its home pane.
store_signed_in_student() {
  python3 - "$port" "$prefs" <<'PY' || fail "signing in at the sample service failed"
import json, sys, time, urllib.parse, urllib.request
port, prefs = sys.argv[1], sys.argv[2]
body = urllib.parse.urlencode({"account": "20260001", "password": "sample-pass"}).encode()
url = f"http://127.0.0.1:{port}/college/api/auth/login"
record = json.load(urllib.request.urlopen(urllib.request.Request(url, data=body)))
record["expires_in"] = int(time.time() * 1000) + record["expires_in"] * 500
with open(prefs, "w") as f:
    json.dump({"userInfo": json.dumps(record, ensure_ascii=False)}, f, ensure_ascii=False)
PY
}

# Runs a command with the home of the client of the current output (its configuration, cache and
# data folders: tests/support/own_home.sh), kept from one start of the client to the next.
in_client_home() { bash "$journey_lib/../support/own_home.sh" --keep "$out/home" "$@"; }

# Starts the client (again, after an earlier one has closed); its console goes to client.log,
# earlier runs' logs to client-<n>.log. Its exit code lands in client.status.
start_client() {
  if [ -f "$out/client.log" ]; then mv "$out/client.log" "$out/client-$client_run.log"; fi
  client_run=$((client_run + 1))
  rm -f "$out/client.status"
  (
    cd "$out" &&
      in_client_home env -u QT_QPA_PLATFORM ${JOURNEY_CLIENT_PRELOAD:+LD_PRELOAD="$JOURNEY_CLIENT_PRELOAD"} \
        "$bin/tarvocollegewindows" >"$out/client.log" 2>&1
    echo $? >"$out/client.status"
  ) &
  client=$!
  journey_pids+=($client)
}

# Waits until the client has exited and checks its exit code is $1 (default 0).
wait_client_exit() {
  local i
  for ((i = 0; i < 200; i++)); do [ -s "$out/client.status" ] && break; sleep 0.1; done
  [ -s "$out/client.status" ] || fail "the client did not close"
  [ "$(cat "$out/client.status")" -eq "${1:-0}" ] || fail "the client exited with $(cat "$out/client.status")"
}

# Closes the client's window as a user would (there is no window manager on the display: the
# close request a window manager's button sends goes straight to the window) and waits until the
# program has exited with 0. The request goes to the window shown: Qt keeps an unmapped helper window
# of the same name, and the shown one gets a new id when the first video surface makes it an
# OpenGL window.
client_window() { xdotool search --onlyvisible --name '^tarvocollegewindows$' 2>/dev/null | head -n1; }
close_client() {
  local win
  win=$(client_window)
  [ -n "$win" ] || fail "no client window to close"
  python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$win" || fail "could not ask the window to close"
  wait_client_exit 0
}

# The window's client area is 1280 x 720 at (10, 10); points below are in window coordinates.
shot() {
  ffmpeg -loglevel error -y -f x11grab -video_size 1280x720 -i "$DISPLAY+10,10" -frames:v 1 "$out/$1.png" ||
    fail "no screenshot $1"
}
# The whole screen, for a maximised window.
shot_screen() {
  ffmpeg -loglevel error -y -f x11grab -video_size "${screen_width}x${screen_height}" -i "$DISPLAY+0,0" \
    -frames:v 1 "$out/$1.png" || fail "no screenshot $1"
}
# The mean colour "r g b" (0 to 255 each) of the patch <w>:<h>:<x>:<y> of screenshot $1.
patch_colour() {
  ffmpeg -loglevel error -i "$out/$1.png" -vf "crop=$2,scale=1:1:flags=area,format=rgb24" -f rawvideo - |
    od -An -tu1 | xargs
}
# Its mean brightness (0 to 255).
patch_brightness() {
  ffmpeg -loglevel error -i "$out/$1.png" -vf "crop=$2,scale=1:1:flags=area,format=gray" -f rawvideo - |
    od -An -tu1 | xargs
}
# Whether the overlay's dark box (a busy text or a message) is on screenshot $1, in the middle of
# the window: a strip of its upper margin, above its mark.
overlay_shown() { [ "$(patch_brightness "$1" 80:6:600:303)" -lt 70 ]; }
# Taps ($1, $2) on an overlay message that came $3 milliseconds of the clock (date +%s%N / 10^6) ago
# or less, then saves screenshot $4 and checks that the message went at the tap. The message stays
# 2 s by itself: a tap that a loaded machine makes later than that tells nothing, and says so.
tap_message_away() {
  local tapped_ms=$(($(date +%s%N) / 1000000 - $3))
  tap "$1" "$2"
  shot "$4"
  if [ "$tapped_ms" -lt 1500 ]; then
    overlay_shown "$4" && fail "a tap did not take the message away"
  else
    echo "note: the tap came $tapped_ms ms after the message, too late to tell whether it took it away"
  fi
}

# Sizes the client's window to $1 x $2 at ($3, $4) as a window manager would, and waits until the
# window has taken that size.
size_window() {
  local win i
  win=$(client_window)
  [ -n "$win" ] || fail "no client window to size"
  xdotool windowmove "$win" "$3" "$4" windowsize "$win" "$1" "$2"
  for ((i = 0; i < 50; i++)); do
    xdotool getwindowgeometry "$win" | grep -q "Geometry: $1x$2" && break
    sleep 0.1
  done
  xdotool getwindowgeometry "$win" | grep -q "Geometry: $1x$2" || fail "the window did not take the size $1 x $2"
  sleep 1.5
}
# Maximised: without a window manager, the whole screen. restore_window puts it back where the
# points of tap and shot are.
maximise_window() { size_window "$screen_width" "$screen_height" 0 0; }
restore_window() { size_window 1280 720 10 10; }
tap() {
  xdotool mousemove $(($1 + 10)) $(($2 + 10)) click 1
  sleep 0.4
}
# Scrolls $3 wheel steps (positive: down, negative: up) at the point ($1, $2).
scroll_at() {
  local button=5 steps="$3"
  if [ "$steps" -lt 0 ]; then button=4; steps=$((-steps)); fi
  xdotool mousemove $(($1 + 10)) $(($2 + 10)) click --repeat "$steps" --delay 50 "$button"
  sleep 0.4
}
# Types $1, $2 ms per key (default 40). A character missing from the keyboard map is typed by
# binding it to a spare key for the length of the key press: a client slower than that (a
# sanitized build on a loaded machine) reads the key after the binding is gone and loses it, so
# such text takes a longer delay.
type_text() { xdotool type --delay "${2:-40}" "$1"; }
key() { xdotool key "$@"; sleep 0.3; }

# Waits for the page whose type is $1 to open for the $2-th time (default 1).
wait_page() {
  wait_lines "$out/client.log" "${3:-20}" "${2:-1}" "^$1 Lifecycle.initState" || fail "$1 did not open"
}

# From a fresh start without a stored record: the sign-in page, then the sample student
# signs in and the shell shows its home pane with the notices.
sign_in_student() {
  wait_page LoginPage
  sleep 1
  tap 1000 600 # a first click gives the window the keyboard (there is no window manager)
  tap 630 393
  type_text "${1:-20260001}"
  tap 630 434
  type_text "${2:-sample-pass}"
  tap 633 474
  wait_page WinTabsPage 2
  wait_lines "$out/client.log" 20 1 '"title":"2027 年春季学期报名通知"' || fail "the notices were not loaded"
  sleep 1.5
}

# Shell panes by their navigation row.
pane_home() { tap 72 78; sleep 1; }
pane_messages() { tap 72 126; sleep 1; }
pane_mine() { tap 72 174; sleep 1; }
pane_search() { tap 72 222; sleep 1; }
pane_find() { tap 72 270; sleep 1; }
