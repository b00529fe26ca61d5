#!/usr/bin/env bash
# Runs the built host as a user would, from a directory of its own, and checks that it loads its own
# data/app.so, opens its 1280 x 720 window, and exits with 0 when the window is closed; then that a
# copy of the program whose module is broken refuses to start with exit code 1.
# Usage: host_program_test.sh <bin directory> <output directory>
set -uo pipefail
# Without a session bus, the client's first D-Bus call would start one by forking the many-threaded
# (sanitized) process, and the child can hang for good on a lock another thread held: an address
# that refuses at once stands in for the bus when none is set.
: "${DBUS_SESSION_BUS_ADDRESS:=unix:path=/nonexistent/session-bus}"
export DBUS_SESSION_BUS_ADDRESS
bin="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out/elsewhere/data"
fail() { echo "FAIL: $*"; cat "$out"/*.log 2>/dev/null; exit 1; }

# A real X display under Xvfb when it is installed (the platform then follows the display), else
# Qt's offscreen platform.
# Parallel test runs may race for a display number; xvfb-run then fails to start its server. Now and
# then, under load, it cannot remove its own temporary folder afterwards and exits with 5 (the
# program's status lost; the host itself never exits with 5): that run is made again too.
run_display() {
  if command -v xvfb-run >/dev/null; then
    local attempt status
    for attempt in 1 2 3; do
      env -u QT_QPA_PLATFORM xvfb-run -a -e "$out/xvfb-$attempt.err" "$@"
      status=$?
      [ "$status" -eq 5 ] ||
        grep -q "Xvfb failed to start\|Cannot establish any listening sockets" "$out/xvfb-$attempt.err" 2>/dev/null ||
        return $status
      sleep 1
    done
    return $status
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

# A current directory with a broken module where a relative "data/app.so" would find it.
echo "not a library" > "$out/elsewhere/data/app.so"
(
  cd "$out/elsewhere" &&
    COLLEGE_SCREENSHOT="$out/window.png" COLLEGE_SCREENSHOT_AFTER_MS=4500 \
      run_display "$(realpath "$bin")/tarvocollegewindows" --first "two words" >"$out/run.log" 2>&1
)
status=$?
[ "$status" -eq 0 ] || fail "the host exited with $status"
[ -s "$out/window.png" ] || fail "no screenshot"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$out/window.png")
[ "$size" = "1280x720" ] || fail "the window is $size, not 1280x720"

# A copy of the program (as an install tree would hold it) with a broken module of its own.
mkdir -p "$out/copy/data"
cp -a "$bin"/tarvocollegewindows "$bin"/*.so "$out/copy/"
echo "not a library" > "$out/copy/data/app.so"
(cd "$out/elsewhere" && run_display "$out/copy/tarvocollegewindows" >"$out/refused.log" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the copy with a broken module exited with $status, not 1"
grep -qx "Failed to create view controller." "$out/refused.log" || fail "no refusal message"

echo "host program: 2 passed, 0 failed"
