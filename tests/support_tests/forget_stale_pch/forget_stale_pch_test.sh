#!/usr/bin/env bash
# forget_stale_pch (scripts/ccache_env.sh) over a small project with a precompiled header and a
# globbed folder, built with Ninja: it removes the header's compiled form exactly when the next
# build compiles it again, also when a file came into the globbed folder (the configure step runs
# first then).
# Usage: forget_stale_pch_test.sh <scripts/ccache_env.sh> <C++ compiler>
set -euo pipefail
env_script="$(realpath "$1")"
compiler="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p src/parts
cat >src/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(pch_probe LANGUAGES CXX)
file(GLOB parts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/parts/*.cpp")
add_library(probe STATIC main.cpp ${parts})
target_precompile_headers(probe PRIVATE common.h)
CMAKE
echo '#include <string>' >src/common.h
echo 'int probe() { return 1; }' >src/main.cpp
cmake -S src -B build -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
ninja -C build >/dev/null
gch="$(find build -name '*.gch')"
[ -n "$gch" ] || { echo "no precompiled header was built"; exit 1; }
source "$env_script"

parts=0
new_part() { parts=$((parts + 1)); echo "int part$parts() { return $parts; }" >"src/parts/part$parts.cpp"; }
edit_header() { echo "// edit $RANDOM$RANDOM" >>src/common.h; }
edit_source() { echo "// edit $RANDOM$RANDOM" >>src/main.cpp; }

# (what changes since the last build, whether the compiled header must stay)
cases=(
  "nothing|kept"
  "edit_source|kept"
  "new_part|kept"
  "edit_header|removed"
  "edit_header new_part|removed"
)
failures=0
for row in "${cases[@]}"; do
  changes="${row%|*}" expected="${row#*|}"
  [ "$changes" = nothing ] || for change in $changes; do "$change"; done
  forget_stale_pch build
  if [ -e "$gch" ]; then got=kept; else got=removed; fi
  if [ "$got" != "$expected" ]; then
    echo "after '$changes': the compiled header was $got, not $expected"
    failures=$((failures + 1))
  fi
  ninja -C build >/dev/null
  [ -e "$gch" ] || { echo "after '$changes': the build made no compiled header"; exit 1; }
done
[ ! -e build/forget_stale_pch.ninja ] || { echo "the dry run's manifest was left in the build folder"; failures=$((failures + 1)); }
echo "${#cases[@]} cases, $failures failures"
[ "$failures" -eq 0 ]
