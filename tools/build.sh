#!/usr/bin/env bash
# Configures and builds (Ninja, ccache).
#   BUILD_DIR   the build folder (default: build)
#   BUILD_TYPE  Release (default: -O3, the program users get) or Sanitize (Debug with AddressSanitizer
#               and UndefinedBehaviorSanitizer)
#   UNITY       ON (default: each library compiled in batches, fastest from scratch) or OFF
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
type="${BUILD_TYPE:-Release}"
jobs="${BUILD_JOBS:-$(nproc)}"
args=(-G Ninja -DVELQUOR_UNITY="${UNITY:-ON}")
case "$type" in
  Sanitize)
    args+=(-DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON -DVELQUOR_BENCH=OFF) ;;
  *)
    args+=(-DCMAKE_BUILD_TYPE="$type") ;;
esac
cmake -S . -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
