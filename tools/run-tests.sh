#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (offscreen, against real embedded databases
# made from db/, and a Firebird server on loopback for the server tests): in the Release build users
# get, and in a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer; and checks that
# every source compiles on its own (tools/check-sources.sh), as a plain one-source-at-a-time build
# would compile it.
#   tools/run-tests.sh            everything
#   tools/run-tests.sh release    the Release build and its tests only
#   tools/run-tests.sh sanitize   the sanitizer build and its tests only
#   tools/run-tests.sh check      the one-source-at-a-time check only
# Further arguments go to ctest (tools/run-tests.sh release -R shell).
#
# The whole run uses the machine: after the Release build, its tests run while the sanitizer build
# compiles beside them (at a lower priority, so the tests keep their pace), then the sanitizer tests
# run while the check compiles beside them. The tests print as they run; the sanitizer build and the
# check write to their own logs under TEST_LOGS (default build-logs/), printed when the tests beside
# them are done. The time of
# each phase is printed at the end and kept in TEST_LOGS/phases.txt, the tests' output in
# test-release.log and test-sanitize.log there (docs/testing.md; tools/ci-time.sh prints where the
# time went).
#   TEST_JOBS   tests run at once (default: the cores, at least 4: the tests spend part of their
#               time waiting on the database and the screens' events)
#   BUILD_JOBS  compile jobs (default: the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
[ $# -gt 0 ] && shift
case "$which" in
  all|release|sanitize|check) ;;
  *) echo "usage: tools/run-tests.sh [all|release|sanitize|check] [ctest arguments]" >&2; exit 2 ;;
esac

logs="${TEST_LOGS:-build-logs}"
mkdir -p "$logs"
logs="$(cd "$logs" && pwd)"
phases="$logs/phases.txt"
: > "$phases"
rm -f "$logs/test-release.log" "$logs/test-sanitize.log" "$logs/check.log" "$logs/build-sanitize.log"
start_all=$(date +%s)
cores=$(nproc)
export BUILD_JOBS="${BUILD_JOBS:-$cores}"
test_jobs="${TEST_JOBS:-$(( cores < 4 ? 4 : cores ))}"

# phase NAME COMMAND...: runs the command, noting its wall time (and whether it failed) in phases.txt.
phase() {
  local name="$1" t0 rc=0
  shift
  t0=$(date +%s)
  "$@" || rc=$?
  printf '%-28s %6d s%s\n' "$name" "$(( $(date +%s) - t0 ))" "$([ $rc -eq 0 ] || echo "  (failed, status $rc)")" >> "$phases"
  return $rc
}

print_phases() {
  echo
  echo "== Where the time went ($cores cores; $(nproc --all) on the machine) =="
  cat "$phases"
  printf '%-28s %6d s\n' "whole run" "$(( $(date +%s) - start_all ))"
  # Last, the count of both builds' ctest entries together, in the plain form CI reads.
  local total=0 failed=0 t f log
  for log in "$logs/test-release.log" "$logs/test-sanitize.log"; do
    [ -f "$log" ] || continue
    read -r f t < <(sed -nE 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log" | tail -n 1) || continue
    total=$(( total + t )); failed=$(( failed + f ))
  done
  [ "$total" -gt 0 ] && echo "ctest: $(( total - failed )) passed, $failed failed"
  return 0
}
trap print_phases EXIT

phase install tools/install-deps.sh
eval "$(tools/test-server.sh)"
export QT_QPA_PLATFORM=offscreen
# The tests' databases and files live in memory when the machine has room for them: a test's
# copy of the demo company is written once and thrown away, and the disk need not see it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt $(( 6 * 1024 * 1024 )) ]; then
  TMPDIR="$(mktemp -d /dev/shm/velquor-tests.XXXXXX)"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"; print_phases' EXIT
fi

sanitize_env() {
  # Qt and the Firebird client keep some memory for the life of the process: leaks are not errors
  # here; every other finding stops the test.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}
build_release() { BUILD_DIR=build BUILD_TYPE=Release tools/build.sh; }
build_sanitize() { BUILD_DIR=build-sanitize BUILD_TYPE=Sanitize tools/build.sh; }
test_release() { (cd build && ctest --output-on-failure --timing -j "$test_jobs" "$@") 2>&1 | tee "$logs/test-release.log"; }
test_sanitize() {
  (sanitize_env; cd build-sanitize && ctest --output-on-failure --timing -j "$test_jobs" "$@") 2>&1 |
    tee "$logs/test-sanitize.log"
}

# What runs beside the tests, at a lower priority, its output kept in its own log: NAME LOG COMMAND...
# (a command or one of the functions above).
beside() {
  local name="$1" log="$2"
  shift 2
  (renice -n 10 -p "$BASHPID" >/dev/null; phase "$name" "$@") > "$log" 2>&1
}

case "$which" in
  release)
    phase "release build" build_release
    phase "release tests" test_release "$@" ;;
  sanitize)
    phase "sanitizer build" build_sanitize
    phase "sanitizer tests" test_sanitize "$@" ;;
  check)
    phase "check sources" tools/check-sources.sh ;;
  all)
    phase "release build" build_release
    # The sanitizer build compiles beside the Release tests, the check of the sources beside the
    # sanitizer tests.
    beside "sanitizer build (beside)" "$logs/build-sanitize.log" build_sanitize &
    building=$!
    rc=0
    phase "release tests" test_release "$@" || rc=$?
    build_rc=0
    wait "$building" || build_rc=$?
    tail -n 5 "$logs/build-sanitize.log"
    if [ $build_rc -ne 0 ]; then
      cat "$logs/build-sanitize.log"
      echo "the sanitizer build failed" >&2
      exit $build_rc
    fi
    beside "check sources (beside)" "$logs/check.log" tools/check-sources.sh &
    checking=$!
    phase "sanitizer tests" test_sanitize "$@" || rc=$?
    check_rc=0
    wait "$checking" || check_rc=$?
    cat "$logs/check.log"
    [ $check_rc -eq 0 ] || { echo "a source does not compile on its own" >&2; exit $check_rc; }
    [ $rc -eq 0 ] || { echo "the tests failed" >&2; exit $rc; } ;;
esac
