#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=$(bash scripts/build.sh | tail -n 1)
export QT_QPA_PLATFORM=offscreen
skip=()
if [ "${VELMORA_SANITIZE:-0}" = "1" ]; then
  # Leak checking stays on. Qt, fontconfig and the graphics libraries keep caches for the
  # life of the process; those allocations, and only those, are listed in lsan.supp.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # Chromium does not run inside a sanitized process: the web view's test stays out.
  skip=(-LE webengine)
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "${skip[@]}"
