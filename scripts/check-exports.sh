#!/usr/bin/env bash
# Checks what the built libraries show a host: the Linux shared object and both DLLs export
# CompareResPackageVersion and nothing else (at ordinal 1 in the DLLs, which hosts may bind by), and the
# DLLs import only KERNEL32 and the C runtime, so they load on a clean Windows with nothing beside them.
# Usage: check-exports.sh [BUILD_ROOT]   (default: build/ of this checkout, one folder per preset)
set -euo pipefail

build_root="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
readonly export_name=CompareResPackageVersion
readonly module_name=OskResourceVersionControl
failures=0

complain() {
  echo "check-exports: FAIL: $*" >&2
}

fail() {
  complain "$@"
  failures=$((failures + 1))
}

# find_one DIR PATTERN: prints the one regular file under DIR whose name matches PATTERN. It runs in a
# command substitution, so it only complains; the caller counts the failure.
find_one() {
  local dir=$1 pattern=$2 found
  if [[ ! -d "$dir" ]]; then
    complain "$dir does not exist: build its preset first"
    return 1
  fi
  found=$(find "$dir" -type f -name "$pattern" -not -path '*/CMakeFiles/*')
  if [[ -z "$found" ]]; then
    complain "no $pattern under $dir"
    return 1
  fi
  if (($(wc -l <<<"$found") > 1)); then
    complain "more than one $pattern under $dir:"$'\n'"$found"
    return 1
  fi
  echo "$found"
}

# expect WHAT ACTUAL EXPECTED: one failure, with both lists, when they differ.
expect() {
  local what=$1 actual=$2 expected=$3
  if [[ "$actual" != "$expected" ]]; then
    fail "$what: expected [${expected//$'\n'/ }], found [${actual//$'\n'/ }]"
    return 1
  fi
}

check_shared_object() {
  local so
  so=$(find_one "$build_root/linux-release" "lib$module_name.so*") || { failures=$((failures + 1)); return 0; }
  # A named version node shows up as an absolute symbol of its own and as a @@NODE suffix on each
  # versioned name; neither is a second export.
  local symbols
  symbols=$(nm -D --defined-only "$so" | awk '$2 != "A" { sub(/@.*/, "", $3); print $3 }')
  expect "exports of $so" "$symbols" "$export_name" && echo "check-exports: ok: $so exports only $export_name"
  return 0
}

# check_dll OBJDUMP PRESET
check_dll() {
  local objdump=$1 preset=$2 dll report
  dll=$(find_one "$build_root/$preset" "$module_name.dll") || {
    failures=$((failures + 1))
    if find "$build_root/$preset" -name "lib$module_name.dll" 2>/dev/null | grep -q .; then
      complain "$preset built lib$module_name.dll: hosts load the module by the name $module_name.dll"
    fi
    return 0
  }
  report=$("$objdump" -p "$dll")

  local module ordinals names imports
  module=$(awk '/^Name[ \t]/ && !seen { print $NF; seen = 1 }' <<<"$report")
  ordinals=$(awk '/^Export Address Table -- Ordinal Base/ { on = 1; next }
                  on && NF == 0 { on = 0 }
                  on { sub(/.*\+base\[ */, ""); sub(/\].*/, ""); print }' <<<"$report")
  names=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
               on && NF == 0 { on = 0 }
               on { print $NF }' <<<"$report")
  # KERNEL32 and the C runtime (msvcrt, or the UCRT under its api-set names) are on every Windows;
  # anything else (libgcc, libstdc++, winpthread) would have to be shipped beside the DLL.
  imports=$(awk '/DLL Name:/ { print $3 }' <<<"$report" |
            grep -viE '^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' || true)

  local ok=1
  expect "module name in $dll" "$module" "$module_name.dll" || ok=0
  expect "export ordinals of $dll" "$ordinals" "1" || ok=0
  expect "export names of $dll" "$names" "$export_name" || ok=0
  expect "imports of $dll beyond KERNEL32 and the C runtime" "$imports" "" || ok=0
  ((ok)) && echo "check-exports: ok: $dll exports only $export_name @1 and imports only KERNEL32 and the C runtime"
  return 0
}

check_shared_object
check_dll x86_64-w64-mingw32-objdump windows-x64
check_dll i686-w64-mingw32-objdump windows-x86

if ((failures)); then
  echo "check-exports: $failures check(s) failed" >&2
  exit 1
fi
