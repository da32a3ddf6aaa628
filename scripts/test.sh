#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=$(bash scripts/build.sh | tail -n 1)
export QT_QPA_PLATFORM=offscreen
if [ "${VELMORA_SANITIZE:-0}" = "1" ]; then
  # Qt and fontconfig keep caches for the life of the process; leak reports there are noise.
  export ASAN_OPTIONS=detect_leaks=0
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
