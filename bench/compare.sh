#!/usr/bin/env bash
# The whole-process comparison in one command: builds, generates the packages (64 KiB, 4 MiB, 64 MiB in four
# forms; 1 GiB, in UTF-8 only, when asked for) and times `resver version` side by side with pugixml, tinyxml2,
# libxml2, expat's streaming parse and a plain read of the file. Prints a Markdown table and the ratios of
# resver's targets, also written to build/bench-release/compare.md. The packages stay in
# build/bench-release/compare/packages (the 1 GiB one takes a GiB of disk there).
# Usage: bench/compare.sh [--runs N] [--sizes 64KiB,4MiB,64MiB[,1GiB]]
set -euo pipefail
cd "$(dirname "$0")/.."

bench/build.sh >&2
exec python3 bench/compare_loaders.py --build build/bench-release "$@"
