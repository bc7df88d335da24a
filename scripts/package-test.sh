#!/bin/bash
# Builds the Debian package from a build folder, installs it on this machine, uses the
# installed tool as a maker would (version, manual page, completion, a new demo checked
# and captured without a display) and removes it again, checking nothing is left behind.
#   scripts/package-test.sh [BUILD_DIR]     (default build/; needs root for dpkg)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if dpkg -s quorvane >/dev/null 2>&1; then
  echo "quorvane is installed as a package already: remove it first (dpkg -r quorvane)"
  exit 1
fi

echo "Packaging"
(cd "$build_dir" && cmake --build . -j "$(nproc)" --target quorvane make_demo_assets >/dev/null &&
  cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
version=$(sed -n 's/^project(quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
package="$build_dir/quorvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "no package at $package"; exit 1; }
echo "Made $(basename "$package"); it depends on: $(dpkg-deb -f "$package" Depends)"

echo "Installing"
dpkg -i "$package" >/dev/null
installed_files=$(dpkg -L quorvane | sort)

status=0
expect() {
  local what=$1
  shift
  if "$@" >"$work/step.log" 2>&1; then
    echo "  ok: $what"
  else
    echo "  FAILED: $what"
    cat "$work/step.log"
    status=1
  fi
}
expect "quorvane --version" bash -c "cd / && quorvane --version | grep -q '^quorvane $version'"
expect "man -w quorvane" man -w quorvane
expect "bash completion" test -f /usr/share/bash-completion/completions/quorvane
expect "the script reference" test -f /usr/share/doc/quorvane/script-reference.md
expect "quorvane new" quorvane new "$work/demo"
expect "quorvane check --strict on it" quorvane check "$work/demo" --strict
expect "quorvane capture on it, no display" env -u DISPLAY quorvane capture "$work/demo" --png "$work/frames" --fps 1 --to 3
expect "a sample's data made by quorvane-demo-assets" bash -c \
  "cp -r /usr/share/doc/quorvane/samples/first-light '$work/sample' && quorvane-demo-assets '$work/sample' &&
   quorvane check '$work/sample'"

echo "Removing"
dpkg -r quorvane >/dev/null
for file in $installed_files; do
  if [ -f "$file" ] || [ -L "$file" ]; then
    echo "  FAILED: $file is left behind"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "The package installs, works and removes cleanly"
exit "$status"
