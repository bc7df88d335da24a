#!/bin/bash
# Builds quorvane and runs the whole test suite, one line per step. What the package
# manager, CMake, the compiler and CTest say goes to BUILD/test.log; a failed step shows
# its part of it. The run ends with CTest's summary line and the names of failing tests.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build_dir="$root/build"
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$root/build-sanitize"
  sanitize=ON
fi
step_log="$build_dir/test.log"
mkdir -p "$build_dir"
: >"$step_log"
source "$root/scripts/steps.sh"

# CI builds with warnings as errors, and builds the benchmarks so that they keep building.
werror=OFF
bench=()
if [ "${CI:-}" = true ]; then
  werror=ON
  bench=(-DQUORVANE_BENCH=ON)
fi

step "Installing missing packages" "$root/scripts/install-packages.sh"
step "Configuring $build_dir" cmake -S "$root" -B "$build_dir" -DQUORVANE_SANITIZE=$sanitize -DQUORVANE_WERROR=$werror "${bench[@]}"
step "Building the player, the tools and the tests" cmake --build "$build_dir" -j "$(nproc)"

source "$root/scripts/session-services.sh"
start_display
start_audio
trap stop_services EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
echo "Running the tests (the whole output: $step_log)"
ctest_output="$build_dir/ctest.log"
status=0
# Twice as many tests as processors: many of them spend their time waiting on a song, a
# child process or a sound server, and meanwhile another test can use the processor.
test_jobs=$((2 * $(nproc)))
(cd "$build_dir" && ctest --output-on-failure -j "$test_jobs" --timeout 600) >"$ctest_output" 2>&1 || status=$?
cat "$ctest_output" >>"$step_log"
# CTest's summary ("100% tests passed, 0 tests failed out of N") and, after a failure,
# its list of the tests that failed.
grep -E '^[0-9]+% tests passed' "$ctest_output" || echo "CTest ended without a summary (exit status $status)"
sed -n '/^The following tests FAILED:/,$p' "$ctest_output" | grep -v '^Errors while running CTest' || true
rm -f "$ctest_output"
exit "$status"
