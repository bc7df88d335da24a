#!/bin/bash
# Fails, naming the lines, when a source file's layout differs from what .clang-format
# describes; `clang-format -i FILE` mends it. CTest runs it with the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
