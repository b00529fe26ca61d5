#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: scripts/test.sh [preset]
# (presets: ci (default), dev, asan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"
# No access token, password or Authorization value in what the tests and the journeys printed.
python3 scripts/check_secrets.py "build/$preset/Testing/Temporary/LastTest.log" "build/$preset/journey-output"
