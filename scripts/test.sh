#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Usage: scripts/test.sh [--help | run...]
#   ci, dev, asan  every test in that preset
#   asan-layers    the tests of the layers below the module (support, ui, framework, platform,
#                  plugins, engine, sample service) under the address and undefined-behaviour
#                  sanitizers
# Without a run: asan (what CI runs: every test under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=("$@")
if [ ${#runs[@]} -eq 0 ]; then runs=(asan); fi
# The comment above, from its second line.
usage() { sed -n '2,/^[^#]/s/^# \{0,1\}//p' scripts/test.sh; }
for run in "${runs[@]}"; do
  case "$run" in
    -h|--help) usage; exit 0 ;;
    ci|dev|asan|asan-layers) ;;
    *) echo "test.sh: no run named '$run'" >&2; usage >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
echo "test.sh: the set-up took $SECONDS s"
source scripts/ccache_env.sh
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QT_QPA_PLATFORM=offscreen
# Build jobs: as many as ninja would run (cores + 2), but no more than one per 2 GB of available
# memory (a test program's compile or link can take more than 1 GB; on a many-core machine with
# little memory the kernel would kill them).
mem_gb=$(awk '/^MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(( mem_gb / 2 ))
if [ "$jobs" -gt $(( $(nproc) + 2 )) ]; then jobs=$(( $(nproc) + 2 )); fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
for run in "${runs[@]}"; do
  preset="$run"
  select=()
  names=()
  if [ "$run" = asan-layers ]; then
    preset=asan
    names=(tests_support_tests tests_ui tests_framework tests_platform tests_plugins tests_engine
           tests_sample_service)
    select=(-L '^(support_tests|ui|framework|platform|plugins|engine|sample_service)$')
  fi
  echo "test.sh: $run"
  cmake --preset "$preset" >/dev/null
  targets=()
  if [ ${#names[@]} -gt 0 ]; then targets=(--target "${names[@]}"); fi
  forget_stale_pch "build/$preset" "${names[@]}"
  counts=$(ccache_counts)
  began=$SECONDS
  if ! cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"; then
    # Parallel output buries the cause: what is left, once more one step at a time, shows it last.
    echo "test.sh: the $preset build failed; the steps left, one at a time:"
    cmake --build --preset "$preset" -j 1 "${targets[@]}" 2>&1 | grep -v '^\[[0-9]*/[0-9]*\] ' | tail -80 || true
    free -g; df -h .
    exit 1
  fi
  ccache_report "the $preset build" "$counts"
  built=$SECONDS
  echo "test.sh: the $preset build took $(( (built - began) / 60 )) min $(( (built - began) % 60 )) s"
  # Each test program runs its cases in one process (tests/support/run_cases.py), which writes its
  # whole output under Testing/cases and prints what failed.
  rm -rf "build/$preset/Testing/cases"
  status=0
  # One more test than cores: the journeys mostly wait for the client they drive.
  ctest --preset "$preset" -j "$(( $(nproc) + 1 ))" "${select[@]}" || status=$?
  ran=$SECONDS
  echo "test.sh: the $preset tests took $(( (ran - built) / 60 )) min $(( (ran - built) % 60 )) s"
  # The cases of every program, added up from the runner's last line in each log (none where each
  # case is a CTest test of its own).
  [ -d "build/$preset/Testing/cases" ] && awk -f tests/support/sum_cases.awk "build/$preset/Testing/cases/"*.log
  # No access token, password or Authorization value in what the tests and the journeys printed.
  python3 scripts/check_secrets.py "build/$preset/Testing/Temporary/LastTest.log" "build/$preset/Testing/cases" \
    "build/$preset/journey-output"
  [ "$status" -eq 0 ] || exit "$status"
done
