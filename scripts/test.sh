#!/bin/bash
# Builds quorvane and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"

build_dir="$root/build"
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
  build_dir="$root/build-sanitize"
  sanitize=ON
fi

# CI builds with warnings as errors.
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
fi

cmake -S "$root" -B "$build_dir" -DQUORVANE_SANITIZE=$sanitize -DQUORVANE_WERROR=$werror >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

source "$root/scripts/session-services.sh"
start_display
start_audio
trap stop_services EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cd "$build_dir"
ctest --output-on-failure -j 2 --timeout 600
