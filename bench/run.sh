#!/usr/bin/env bash
# Runs the benchmarks of the budgets in docs/testing.md ("Benchmarks") in one go and prints their
# figures:
#   bash bench/run.sh [build directory, default build/release] [pairs, default 7]
# The start-up benchmark runs the client (signed in, on its home pane, against its own sample
# service) and a bare Qt window in pairs on a virtual display of its own, and measures the idle CPU
# again once a click on the messages pane has hidden the home pane's carousel (on the bare window
# the click lands on nothing); the network benchmark starts the client against a sample service
# that holds every reply back and counts the round trips of its start-up, and counts the bytes of
# compressed replies; the others are Google Benchmark programs. The build directory must hold a
# build with benchmarks (any preset but asan).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-$here/../build/release}")"
pairs="${2:-7}"
[ -x "$build/bench/bench_startup" ] || { echo "no benchmarks in $build: build it first"; exit 2; }

# Nothing here reads or writes the home of whoever runs it: the whole run has one of its own.
if [ -z "${COLLEGE_OWN_HOME:-}" ]; then
  exec bash "$here/../tests/support/own_home.sh" "$build/bench-home" bash "$0" "$build" "$pairs"
fi
# The display, the sample service and the client's settings (and its home, in_client_home) come
# from the journeys' shared steps.
source "$here/../tests/journey/lib.sh"

journey_start "$build/bin" "$build/bench-output"
store_signed_in_student

echo "== start-up, memory and idle CPU: $pairs pairs (bare Qt window / client)"
in_client_home env QT_QPA_PLATFORM=xcb "$build/bench/bench_startup" --bare "$build/bench/bench_bare_window" \
  --client "$build/bin/tarvocollegewindows" --probe "$build/bench/libframe_probe.so" --pairs "$pairs" --log-dir "$out" \
  --client-ready "WinTabsPage Lifecycle.initState" \
  --unseen "xdotool mousemove 82 136 click 1" ||
  fail "the start-up benchmark failed"
echo "(logs, mapped libraries and memory by mapping: $out)"

for program in bench_framework_dispatch bench_ui_rebuild bench_models; do
  [ -x "$build/bench/$program" ] || continue
  echo
  echo "== $program"
  QT_QPA_PLATFORM=offscreen "$build/bench/$program" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -v -e '^\*\*\*' -e ' Lifecycle\.'
done

# The network road: the client's start-up against a service that holds every reply back, as a
# far server would, and the bytes compressed replies save.
delay_ms=400
echo
echo "== the network road: start-up with every reply held back $delay_ms ms"
journey_start "$build/bin" "$build/bench-network-output" --no-media --reply-delay-ms "$delay_ms" --log-exchanges
store_signed_in_student
in_client_home env QT_QPA_PLATFORM=xcb "$build/bench/bench_network" --client "$build/bin/tarvocollegewindows" --service-log "$out/service.log" \
  --client-log-dir "$out" --runs 3 ||
  fail "the network benchmark failed"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_network" --bytes 2>/dev/null | grep -v '^forum page ' ||
  fail "the byte count failed"
