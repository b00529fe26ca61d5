# Sourced by the scripts that build, from the checkout's root. ccache keys each object on paths
# relative to the checkout and not on the working directory, so a checkout in another folder (a CI
# clone, a second work tree) reuses what this one built. The debug information of an object served
# from the cache names the folder that built it first.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
# The module's and the tests' units read precompiled headers: ccache hashes the header itself (one
# taken from the cache has the same bytes in every checkout) and the options, not the build time or
# the files' dates.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# ccache's counters, to print what one build took from the cache: "hits misses".
ccache_counts() {
  command -v ccache >/dev/null || { echo "0 0"; return; }
  ccache --print-stats 2>/dev/null | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" {hits += $2}
    $1 == "cache_miss" {misses += $2}
    END {print hits + 0, misses + 0}'
}
# Usage: ccache_report <label> <counts before the build>
ccache_report() {
  command -v ccache >/dev/null || return 0
  local before after
  read -r -a before <<<"$2"
  read -r -a after <<<"$(ccache_counts)"
  local hits=$(( after[0] - before[0] )) misses=$(( after[1] - before[1] ))
  local total=$(( hits + misses ))
  echo "ccache: $1: $hits of $total compiles from the cache, $misses compiled (base dir $CCACHE_BASEDIR)"
}

# A precompiled header compiled while an older one lies beside it reads the older one (the compiler
# finds "<header>.gch" first), so its cache key, and then every unit's that reads it, depends on
# what the build folder held before: a checkout elsewhere, which starts without one, would miss the
# compiler cache on every unit. The headers that a build is about to compile again are removed
# first, so that each is compiled as in a fresh checkout.
# Which ones, a dry run of the build tells. A dry run of build.ninja itself ends at its own first
# step: the check of the globbed folders runs before every build, and a dry run cannot tell that it
# changed nothing, so it only says "Re-running CMake..." and stops. So the build folder is brought
# up to date first (a glob whose files changed runs the configure step now, as a build would), and
# the dry run reads the same manifest under another name, which no step of the manifest writes.
# Usage: forget_stale_pch <build dir> [target...]
forget_stale_pch() {
  local dir="$1"
  shift
  [ -f "$dir/build.ninja" ] || return 0
  ninja -C "$dir" build.ninja >/dev/null || return 0
  ln -sf build.ninja "$dir/forget_stale_pch.ninja"
  ninja -C "$dir" -f forget_stale_pch.ninja -n "$@" 2>/dev/null |
    sed -n 's/^\[[0-9]*\/[0-9]*\] Building CXX object \(.*\.gch\)$/\1/p' |
    while read -r pch; do rm -f "$dir/$pch"; done
  rm -f "$dir/forget_stale_pch.ninja"
}
