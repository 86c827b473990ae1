#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (offscreen, against real embedded databases
# made from db/, and a Firebird server on loopback for the server tests): first in the Release
# build users get, then in a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/run-tests.sh            both builds
#   tools/run-tests.sh release    the Release build only
#   tools/run-tests.sh sanitize   the sanitizer build only
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
[ $# -gt 0 ] && shift
tools/install-deps.sh
eval "$(tools/test-server.sh)"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_release() {
  BUILD_DIR=build BUILD_TYPE=Release tools/build.sh
  (cd build && ctest --output-on-failure -j "$jobs" "$@")
}
run_sanitize() {
  BUILD_DIR=build-sanitize BUILD_TYPE=Sanitize tools/build.sh
  # Qt and the Firebird client keep some memory for the life of the process: leaks are not errors
  # here; every other finding stops the test.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  (cd build-sanitize && ctest --output-on-failure -j "$jobs" "$@")
}

case "$which" in
  release) run_release "$@" ;;
  sanitize) run_sanitize "$@" ;;
  all) run_release "$@"; run_sanitize "$@" ;;
  *) echo "usage: tools/run-tests.sh [all|release|sanitize] [ctest arguments]" >&2; exit 2 ;;
esac
