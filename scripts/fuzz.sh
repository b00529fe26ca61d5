#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a bounded time from its
# committed corpus (tests/fuzz/corpus/<target>/). New inputs go to build/fuzz/corpus/, never into
# the committed corpus; a crash leaves its input in build/fuzz/findings/ and fails the run.
# Usage: scripts/fuzz.sh [seconds per target, default 20] [target...]; FUZZ_BUILD_JOBS=N limits the build.
#        scripts/fuzz.sh build: only builds them.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = build ]; then build_only=true; shift; fi
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(records delta addresses http_reply content_coding); fi

bash scripts/setup.sh fuzz
source scripts/ccache_env.sh
cmake --preset fuzz >/dev/null
forget_stale_pch build/fuzz fuzz_targets
counts=$(ccache_counts)
cmake --build --preset fuzz ${FUZZ_BUILD_JOBS:+-j "$FUZZ_BUILD_JOBS"}
ccache_report "the fuzz build" "$counts"
if $build_only; then exit 0; fi

out=build/fuzz
mkdir -p "$out/findings"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  log="$out/$t.log"
  echo "fuzz: $t for ${seconds}s"
  if ! "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
       -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
    echo "fuzz: $t FOUND A FAULT (input in $out/findings/, log $log):"
    grep -E 'ERROR|SUMMARY|^[a-zA-Z_]+: ' "$log" | head -20 || true
  fi
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$log" | sed "s/^/fuzz: $t: /" || true
done
exit $status
