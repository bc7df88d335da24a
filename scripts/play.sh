#!/bin/bash
# Plays quorvane's sample demo: installs what is missing, builds, makes the demo's data
# folder and plays it in a window. Works from any directory. Without a display the demo
# plays under Xvfb (nothing is shown, the song and every frame still run to the end).
# Each step prints one line; what the package manager, CMake and the compiler say goes to
# build/setup.log and is shown only when a step fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"
step_log="$build_dir/setup.log"
mkdir -p "$build_dir"
: >"$step_log"
source "$root/scripts/steps.sh"

# Chained with &&: inside a step's condition "set -e" does not stop a function.
build_player() {
  cmake -S "$root" -B "$build_dir" &&
    cmake --build "$build_dir" -j "$(nproc)" --target quorvane make_demo_assets
}

step "Installing missing packages" "$root/scripts/install-packages.sh"
step "Building the player" build_player
step "Making the sample demo's data" "$build_dir/make_demo_assets" "$root/demo"

source "$root/scripts/session-services.sh"
start_display
start_audio
trap stop_services EXIT

# The player reads data/script.xml from its working directory and writes log.txt there.
cd "$root/demo"
echo "Playing the sample demo (Escape ends it)"
status=0
player_output=$(mktemp)
"$build_dir/quorvane" | tee "$player_output" || status=$?
# The player's last message may lack its line end (a dot matrix prints its bytes without
# one): ours start on a line of their own.
if [ -n "$(tail -c 1 "$player_output")" ]; then echo; fi
rm -f "$player_output"
if [ "$status" -ne 0 ]; then
  echo "The demo did not play (exit status $status): see the messages above and $root/demo/log.txt"
  exit "$status"
fi
echo "Done; the player's log is $root/demo/log.txt"
