#!/usr/bin/env bash
# The whole-process comparison in one command: builds, generates the packages (64 KiB, 4 MiB, 64 MiB in four
# forms) and times `resver version` side by side with pugixml, tinyxml2, libxml2 and a plain read of the file.
# Prints a Markdown table, also written to build/bench-release/compare.md.
# Usage: bench/compare.sh [--runs N] [--sizes 64KiB,4MiB,64MiB]
set -euo pipefail
cd "$(dirname "$0")/.."

bench/build.sh >&2
exec python3 bench/compare_loaders.py --build build/bench-release "$@"
