#!/usr/bin/env bash
# Runs a command with a home of its own: HOME and the XDG folders point into a folder that is
# emptied first, so that no test reads or changes the files of the person who runs it (a stored
# sign-in there changes what the client does) and no run sees what an earlier one left.
# Every CTest test of the tree starts through this script (college_test in tests/CMakeLists.txt);
# the scripts that start the client by hand (the benchmarks) use it too.
# Usage: own_home.sh <home folder> <command> [argument...]     the folder emptied first
#        own_home.sh --keep <home folder> <command> ...          as it stands (a client started again)
#        own_home.sh --new-under <folder> <command> ...          a new home in <folder> per run, for
#                                                                runs that go on side by side
# COLLEGE_REAL_HOME keeps the home the first of these runs was given (tests/support/home_watch.py
# reads it). The compiler cache stays where it was: a test that compiles (the Windows program's
# cross build) reads what the build put there.
set -euo pipefail
usage() { echo "usage: own_home.sh [--keep | --new-under] <folder> <command> [argument...]" >&2; exit 2; }
mode=empty
case "${1:-}" in
  --keep | --new-under) mode="${1#--}"; shift ;;
esac
[ $# -ge 2 ] && [ -n "$1" ] || usage
if [ -z "${COLLEGE_REAL_HOME+set}" ]; then export COLLEGE_REAL_HOME="${HOME:-}"; fi
mkdir -p "$1"
home="$(cd "$1" && pwd -P)"
shift
real="$(cd "${COLLEGE_REAL_HOME:-/nonexistent}" 2>/dev/null && pwd -P || true)"
# Never a home that holds someone's files.
case "$home" in
  / | "$real" | "$(dirname "$real")") echo "own_home.sh: refusing $home as a test's home" >&2; exit 2 ;;
esac
case "$mode" in
  new-under) home=$(mktemp -d "$home/home.XXXXXX") ;;
  empty) chmod -R u+rwX "$home" 2>/dev/null || true; find "$home" -mindepth 1 -delete ;;
esac
if [ -z "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
  CCACHE_DIR="$(ccache --get-config cache_dir 2>/dev/null || true)"
  [ -n "$CCACHE_DIR" ] && export CCACHE_DIR
fi
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state"
# Qt and the session tools want the runtime folder to be the user's alone.
mkdir -p -m 700 "$home/.run"
export COLLEGE_OWN_HOME="$home" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/.run"
exec "$@"
