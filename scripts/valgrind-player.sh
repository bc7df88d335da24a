#!/bin/bash
# Plays the last seconds of the sample demo with the built player under Valgrind's memcheck.
# Fails on any memory error and on any block definitely lost; only reports from the GL
# driver and the sound device's client libraries are suppressed
# (tests/valgrind/outside-code.supp). The whole report is kept in build/valgrind-player.log.
#   scripts/valgrind-player.sh [SONG_SECONDS]    (default: from 71 s, the last 3 seconds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=${1:-71}
build_dir="$root/build"

"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target quorvane sample_demo_data

folder=$(mktemp -d)
source "$root/scripts/session-services.sh"
start_display
start_audio
trap 'stop_services; rm -rf "$folder"' EXIT
cp -r "$build_dir/tests/sample_demo/data" "$folder/"

report="$build_dir/valgrind-player.log"
echo "memcheck: the sample demo from $start s (slow: the GL driver runs under Valgrind too)"
status=0
(cd "$folder" && valgrind --tool=memcheck --keep-debuginfo=yes --error-exitcode=3 --leak-check=full \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --suppressions="$root/tests/valgrind/outside-code.supp" \
    "$build_dir/quorvane" --start "$start") >"$report" 2>&1 || status=$?
grep -E "ERROR SUMMARY|definitely lost" "$report" || true
if [ "$status" -ne 0 ]; then
  echo "memcheck: FAILED (status $status); the report is $report"
  exit 1
fi
echo "memcheck: clean"
