#!/bin/bash
# Builds the fuzzers with clang in build-fuzz/ and runs one target, or each in turn, for a
# time on the committed inputs. New interesting inputs are kept in build-fuzz/corpus/TARGET;
# a fault stops the target and prints its reproducer and the command that replays it.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]    TARGET: script pictures heightmap modifier song check
#                                             shader
#                                             (default: all, 60 seconds each)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(script pictures heightmap modifier song check shader)

chosen=${1:-all}
seconds=${2:-60}
if [ "$chosen" = all ]; then
  run=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $chosen "* ]]; then
  run=("$chosen")
else
  echo "fuzz.sh: no target \"$chosen\"; the targets are: all ${targets[*]}" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: the time is a whole number of seconds, not \"$seconds\"" >&2
  exit 2
fi

"$root/scripts/install-packages.sh"
build_dir="$root/build-fuzz"
# CI builds with warnings as errors.
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DQUORVANE_FUZZ=ON -DQUORVANE_BENCH=OFF \
  -DQUORVANE_WERROR=$werror >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target "${run[@]/#/fuzz_}"

# The script target draws on a hidden window; the sound stays on the manual clock.
source "$root/scripts/session-services.sh"
start_display
trap stop_services EXIT

fuzz_dir="$root/tests/fuzz"
# Leaks are looked for after every input; the GL driver's own allocations, kept until the
# process ends, are not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-leak_check_at_exit=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$fuzz_dir/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
for target in "${run[@]}"; do
  corpus="$build_dir/corpus/$target"
  artifacts="$build_dir/faults/$target"
  mkdir -p "$corpus" "$artifacts" "$fuzz_dir/seeds/$target" "$fuzz_dir/corpus/$target"
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1
           -artifact_prefix="$artifacts/")
  case "$target" in
    script | check) options+=(-dict="$fuzz_dir/script.dict" -max_len=32768) ;;
    modifier) options+=(-dict="$fuzz_dir/modifier.dict") ;;
    pictures | song) options+=(-max_len=65536) ;;
  esac
  echo "=== fuzz $target: $seconds s ==="
  log="$build_dir/fuzz-$target.log"
  if "$build_dir/fuzz_$target" "${options[@]}" "$corpus" "$fuzz_dir/seeds/$target" "$fuzz_dir/corpus/$target" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $target: ${runs:-?} runs, no fault"
  else
    failed+=("$target")
    tail -n 40 "$log"
    reproducer=$(ls -t "$artifacts"/* 2>/dev/null | head -1 || true)
    echo "fuzz $target: FAULT; the whole log is $log"
    if [ -n "$reproducer" ]; then
      echo "  reproducer: $reproducer"
      echo "  replay it:  $build_dir/fuzz_$target $reproducer"
      echo "  keep it:    minimise with -minimize_crash=1 -runs=10000, then add it to tests/fuzz/corpus/$target/"
    fi
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}"
  exit 1
fi
