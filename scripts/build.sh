#!/usr/bin/env bash
# Configures and builds into build/ (build-asan/ with VELMORA_SANITIZE=1).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${VELMORA_SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  extra=(-DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  dir=build
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
