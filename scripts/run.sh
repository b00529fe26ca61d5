#!/usr/bin/env bash
# Installs what is missing, builds what the client needs to run (the host program, the module, the
# plugins, the player library and the sample service: preset "run", optimised, without tests or
# benchmarks), and starts the client against the local sample service.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache_env.sh
cmake --preset run >/dev/null
forget_stale_pch build/run
counts=$(ccache_counts)
cmake --build --preset run
ccache_report "the run build" "$counts"

bin=build/run/bin
service_pid=""
stop_service() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap stop_service EXIT

if [ -x "$bin/sample-service" ]; then
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/college-sample-service"
  "$bin/sample-service" --port 8765 --cache "$cache" &
  service_pid=$!
  # The sample service serves its lessons over https with a CA of its own; this run (and only
  # this run) trusts it, once the service has written it (after making its media clips).
  export COLLEGE_EXTRA_CA_FILE="$cache/ca.pem"
  rm -f "$COLLEGE_EXTRA_CA_FILE"
  for _ in $(seq 1 600); do
    [ -s "$COLLEGE_EXTRA_CA_FILE" ] || ! kill -0 "$service_pid" 2>/dev/null && break
    sleep 0.1
  done
else
  echo "run: $bin/sample-service is not built; the client runs without the sample service." >&2
fi

# Qt WebEngine refuses to start as root unless its sandbox is off.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a "$bin/tarvocollegewindows" "$@" || status=$?
else
  "$bin/tarvocollegewindows" "$@" || status=$?
fi
exit "$status"
