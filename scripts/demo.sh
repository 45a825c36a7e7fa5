#!/usr/bin/env bash
# The first thing to run on a fresh checkout: builds the Linux release of resver and shows what the library
# sees in the sample package.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly package=examples/sample-utf8.xml

scripts/install-deps.sh --linux
cmake --preset linux-release
cmake --build --preset linux-release --target resver -j "${JOBS:-$(nproc)}"

readonly resver=build/linux-release/bin/resver

# show COMMAND...: echoes a resver command line as a person would type it, then runs it.
show() {
  echo
  echo "\$ resver $*"
  "$resver" "$@"
}

show inspect "$package"
show version "$package"
show compare 2.1.9 "$package"
show compare 2.1.13 "$package"
show compare 2.2 "$package"
