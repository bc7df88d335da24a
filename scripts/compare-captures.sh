#!/bin/bash
# Captures the sample demo as PNG pictures with two builds of quorvane and compares them
# frame by frame, byte for byte; where two frames differ it reports how many pixels do and
# the largest difference on one channel. Each capture also writes its effect profile, and
# both profiles are summed up in units of the picture quad (scripts/profile-units.py), so
# the figures of the two builds come from one run on one machine.
#
#   scripts/compare-captures.sh BUILD_A BUILD_B [--sample NAME] [--fps N] [--from S] [--to S] [--keep FOLDER]
#
# --sample format2 (or shader) captures that sample instead of the first: the same data with
# demo/NAME/script.xml and the shaders beside it.
# BUILD_A and BUILD_B are build folders holding `quorvane`; the demo's data is made once,
# from this checkout's demo/script.xml, with the first `make_demo_assets` found in them.
# --keep leaves the captures and profiles in FOLDER (which must not exist yet) instead of a
# temporary folder that is removed at the end. Exit status 0 when every frame is the same
# bytes, 1 when any differs or is missing, 2 on wrong arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: $0 BUILD_A BUILD_B [--sample NAME] [--fps N] [--from S] [--to S] [--keep FOLDER]" >&2
  exit 2
}

[ $# -ge 2 ] || usage
build_a=$(cd "$1" && pwd)
build_b=$(cd "$2" && pwd)
shift 2
fps=10
span=()
keep=""
sample=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fps) [ $# -ge 2 ] || usage; fps=$2; shift 2 ;;
    --from | --to) [ $# -ge 2 ] || usage; span+=("$1" "$2"); shift 2 ;;
    --keep) [ $# -ge 2 ] || usage; keep=$2; shift 2 ;;
    --sample) [ $# -ge 2 ] || usage; sample=$2; shift 2 ;;
    *) usage ;;
  esac
done

if [ -n "$sample" ] && [ ! -f "$root/demo/$sample/script.xml" ]; then
  echo "no sample demo/$sample/script.xml" >&2
  exit 2
fi
for build in "$build_a" "$build_b"; do
  if [ ! -x "$build/quorvane" ]; then
    echo "no quorvane in $build: build it first" >&2
    exit 2
  fi
done
assets=""
for build in "$build_a" "$build_b"; do
  if [ -x "$build/make_demo_assets" ]; then
    assets="$build/make_demo_assets"
    break
  fi
done
if [ -z "$assets" ]; then
  echo "no make_demo_assets in $build_a or $build_b: build it first" >&2
  exit 2
fi

if [ -n "$keep" ]; then
  if [ -e "$keep" ]; then
    echo "$keep exists already: name a new folder" >&2
    exit 2
  fi
  mkdir -p "$keep"
  work=$(cd "$keep" && pwd)
else
  work=$(mktemp -d)
fi

source "$root/scripts/session-services.sh"
start_display
cleanup() {
  stop_services
  if [ -z "$keep" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

mkdir -p "$work/demo"
cp "$root/demo/script.xml" "$work/demo/script.xml"
"$assets" "$work/demo" >"$work/assets.log" 2>&1 || {
  cat "$work/assets.log"
  exit 1
}
if [ -n "$sample" ]; then
  cp "$root/demo/$sample"/* "$work/demo/data/"
fi

# One capture per build, one after the other: on a busy machine two at once would only
# slow each other down.
for side in a b; do
  build=$build_a
  [ "$side" = b ] && build=$build_b
  echo "capturing with $build (${span[*]:-the whole song} at $fps fps)"
  "$build/quorvane" capture "$work/demo" --png "$work/$side" --fps "$fps" "${span[@]}" \
    --profile "$work/$side.csv" >"$work/$side.log" 2>&1 || {
    cat "$work/$side.log"
    exit 1
  }
  grep "wrote" "$work/$side.log" || true
done

python3 "$root/scripts/profile-units.py" "$work/a.csv" "$work/b.csv" --names "$build_a" "$build_b"

# Frame by frame: the same bytes, or how far apart.
same=0
different=0
missing=0
for frame_a in "$work"/a/frame_*.png; do
  name=$(basename "$frame_a")
  frame_b="$work/b/$name"
  if [ ! -e "$frame_b" ]; then
    echo "$name: only in the capture of $build_a"
    missing=$((missing + 1))
  elif cmp -s "$frame_a" "$frame_b"; then
    same=$((same + 1))
  else
    echo "$name: $(python3 "$root/scripts/png-difference.py" "$frame_a" "$frame_b")"
    different=$((different + 1))
  fi
done
for frame_b in "$work"/b/frame_*.png; do
  [ -e "$work/a/$(basename "$frame_b")" ] || {
    echo "$(basename "$frame_b"): only in the capture of $build_b"
    missing=$((missing + 1))
  }
done
echo "frames: $same the same bytes, $different different, $missing in one capture only"
[ "$different" -eq 0 ] && [ "$missing" -eq 0 ]
