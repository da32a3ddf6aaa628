#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for the given
# number of seconds (default 60). Seeds and kept regression inputs are in
# tests/fuzz/corpus/<target>/; new finds go to build-fuzz/corpus/<target>/ and crashes
# to build-fuzz/crashes/. Exits non-zero when any target finds a fault.
#
# VELMORA_FUZZ_RUNS=N makes a run repeatable: a fixed seed and at most N inputs per
# target (the seconds still cap it). CI uses this, so a fault CI finds on a clean
# checkout is found again by the same command here; leave it unset to explore.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1} CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
fi
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DVELMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || { tail -n 50 "$dir/build.log"; exit 1; }
# Leak checking stays on; a leak found by a target is a fault like any other.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
repeatable=()
if [ -n "${VELMORA_FUZZ_RUNS:-}" ]; then repeatable=(-seed=1 -runs="$VELMORA_FUZZ_RUNS"); fi
status=0
for target in fuzz_template_decoder fuzz_form_data fuzz_text fuzz_file_name fuzz_pattern \
              fuzz_picture fuzz_code_repair fuzz_links; do
  seeds=tests/fuzz/corpus/$target
  work=$dir/corpus/$target
  # A repeatable run starts from the kept inputs alone, as on a clean checkout.
  if [ ${#repeatable[@]} -gt 0 ]; then work=$dir/corpus-repeatable/$target; rm -rf "$work"; fi
  crashes=$dir/crashes/$target
  mkdir -p "$work" "$crashes"
  echo "== $target: ${seconds}s"
  # The picture decoder runs with a 4 MB picture limit: any allocation far above it is a find.
  limits=(-rss_limit_mb=2048)
  if [ "$target" = fuzz_picture ]; then limits=(-rss_limit_mb=2048 -malloc_limit_mb=64); fi
  # The kept inputs first, on their own: a regression shows even when the run is short.
  if ! "$dir/bin/$target" -runs=0 "${limits[@]}" "$seeds" >"$dir/$target.replay.log" 2>&1; then
    echo "$target: a kept input fails"; tail -n 30 "$dir/$target.replay.log"; status=1; continue
  fi
  if "$dir/bin/$target" "${repeatable[@]}" -max_total_time="$seconds" -timeout=10 "${limits[@]}" -max_len=8192 \
       -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "$seeds" >"$dir/$target.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$dir/$target.log" | tr '\n' ' '; echo
  else
    echo "$target: fault found (input in $crashes/)"; tail -n 40 "$dir/$target.log"; status=1
  fi
done
exit $status
