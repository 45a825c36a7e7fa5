#!/usr/bin/env bash
# The first thing to run on a fresh checkout: installs only what building resver needs (CMake, Ninja and a
# C++ compiler), builds a Release of the library and resver without the tests into build/demo, and shows
# what the library sees in the sample package. JOBS=N limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly package=examples/sample-utf8.xml
readonly build=build/demo

scripts/install-deps.sh --demo
# A folder of its own: the test legs' build/linux-release keeps its tests on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSK_BUILD_TESTS=OFF -DOSK_BUILD_EXAMPLES=OFF
cmake --build "$build" --target resver -j "${JOBS:-$(nproc)}"

readonly resver=$build/bin/resver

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
