#!/usr/bin/env bash
# Every source compiles on its own, with only what it includes: the check that a plain
# `cmake -S . -B build` (one source at a time, no unity batches) still compiles, at a fraction of that
# build's cost. The builds of the test command compile sources in batches, where a source may lean on
# what an earlier source of its batch included; this finds it.
# Configures CHECK_DIR (default build-check) one source at a time, builds only its precompiled
# headers, then runs every source of the project (libraries, program, tools, tests, benchmarks)
# through the compiler with syntax checking only, BUILD_JOBS (default: the cores) at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${CHECK_DIR:-build-check}"
jobs="${BUILD_JOBS:-$(nproc)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DVELQUOR_UNITY=OFF >/dev/null
mapfile -t pchs < <(ninja -C "$dir" -t targets all | sed -n 's/^\([^:]*\.gch\): .*/\1/p')
ninja -C "$dir" -j "$jobs" "${pchs[@]}" >/dev/null
python3 tools/check-sources.py "$dir" "$jobs"
