#!/bin/bash
# Plays quorvane's sample demo: installs what is missing, builds, makes the demo's data
# folder and plays it in a window. Works from any directory. Without a display the demo
# plays under Xvfb (nothing is shown, the song and every frame still run to the end).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"

build_dir="$root/build"
cmake -S "$root" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target quorvane make_demo_assets
"$build_dir/make_demo_assets" "$root/demo"

source "$root/scripts/session-services.sh"
start_display
start_audio
trap stop_services EXIT

# The player reads data/script.xml from its working directory and writes log.txt there.
cd "$root/demo"
echo "Playing the sample demo (Escape ends it)"
"$build_dir/quorvane"
echo "Done; the player's log is $root/demo/log.txt"
