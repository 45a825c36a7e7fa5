#!/usr/bin/env bash
# Profiles `resver version` on one size of the benchmark packages (default 4 MiB), every form: callgrind
# instruction counts (repeatable however busy the machine is) and massif's heap at its peak, then a Markdown
# summary by phase. Raw profiles and the summary go to build/bench-release/profile/.
# Usage: bench/profile.sh [64KiB|4MiB|64MiB]
set -euo pipefail
cd "$(dirname "$0")/.."

readonly size=${1:-4MiB}
readonly build=build/bench-release
readonly out=$build/profile

bench/build.sh >&2
mkdir -p "$out"
export LC_ALL=C.UTF-8

# generate_packages reports each file as "  FORM FILE N bytes".
"$build/bin/generate_packages" "$out/packages" "$size" | awk '$NF == "bytes" { print $1, $2 }' |
  while read -r form file; do
    echo "profiling $form ($file)" >&2
    valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$form.out" \
      "$build/bin/resver" version "$out/packages/$file" </dev/null >/dev/null 2>"$out/callgrind.$form.log"
    valgrind --tool=massif --threshold=0.1 --massif-out-file="$out/massif.$form.out" \
      "$build/bin/resver" version "$out/packages/$file" </dev/null >/dev/null 2>"$out/massif.$form.log"
    callgrind_annotate --auto=no --threshold=100 "$out/callgrind.$form.out" >"$out/callgrind.$form.self.txt"
    callgrind_annotate --auto=no --threshold=100 --inclusive=yes "$out/callgrind.$form.out" \
      >"$out/callgrind.$form.inclusive.txt"
  done

python3 bench/profile_summary.py "$out" | tee "$out/summary.md"
