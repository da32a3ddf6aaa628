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
# A compiler cache makes a second build on one machine reuse the first one's objects,
# also from another checkout: paths are hashed relative to the checkout.
if command -v ccache >/dev/null; then
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
