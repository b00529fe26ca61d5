#!/usr/bin/env bash
# Runs the benchmarks of DESIGN.md section 9 in one go and prints their figures:
#   bash bench/run.sh [build directory, default build/release] [pairs, default 7]
# The start-up benchmark runs the client (signed in, on its home pane, against its own sample
# service) and a bare Qt window in pairs on a virtual display of its own, and measures the idle CPU
# again once a click on the messages pane has hidden the home pane's carousel (on the bare window
# the click lands on nothing); the others are Google Benchmark programs. The build directory must
# hold a build with benchmarks (any preset but asan).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-$here/../build/release}")"
pairs="${2:-7}"
[ -x "$build/bench/bench_startup" ] || { echo "no benchmarks in $build: build it first"; exit 2; }

# The display, the sample service and the client's settings come from the journeys' shared steps.
source "$here/../tests/journey/lib.sh"
journey_start "$build/bin" "$build/bench-output"
store_signed_in_student

echo "== start-up, memory and idle CPU: $pairs pairs (bare Qt window / client)"
HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share" \
  XDG_CACHE_HOME="$out/home/.cache" XDG_RUNTIME_DIR="$out/home" QT_QPA_PLATFORM=xcb \
  "$build/bench/bench_startup" --bare "$build/bench/bench_bare_window" --client "$build/bin/tarvocollegewindows" \
  --probe "$build/bench/libframe_probe.so" --pairs "$pairs" --log-dir "$out" \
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
