#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client against the local sample service.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
echo "run: the client cannot run yet; the build above is all there is for now."
