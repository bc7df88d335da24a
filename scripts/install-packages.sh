#!/bin/sh
# Installs the Debian packages quorvane builds, tests and plays with, when any is missing.
set -e
here=$(dirname "$0")
missing=""
for package in $(cat "$here/packages.txt"); do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
