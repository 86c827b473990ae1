#!/usr/bin/env bash
# Configures and builds (Ninja, ccache).
#   BUILD_DIR   the build folder (default: build)
#   BUILD_TYPE  Release (default: -O3, the program users get) or Sanitize (Debug with AddressSanitizer
#               and UndefinedBehaviorSanitizer)
#   UNITY       ON (default: each library and test binary compiled in batches of sources, fastest
#               from scratch) or OFF (one source at a time, for quick edit-compile rounds). In
#               batches a source may lean on what an earlier source of its batch included:
#               tools/check-sources.sh is the check that each one compiles on its own.
# Every library and the program body share one precompiled header (cmake/VelquorLibrary.cmake),
# the test binaries another (tests/CMakeLists.txt), the benchmarks a third (bench/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
type="${BUILD_TYPE:-Release}"
jobs="${BUILD_JOBS:-$(nproc)}"
args=(-G Ninja)
case "$type" in
  Sanitize)
    args+=(-DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON -DVELQUOR_BENCH=OFF -DVELQUOR_UNITY="${UNITY:-ON}") ;;
  *)
    args+=(-DCMAKE_BUILD_TYPE="$type" -DVELQUOR_UNITY="${UNITY:-ON}") ;;
esac
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
