#!/usr/bin/env bash
# Tells whether this machine can execute 32-bit x86 programs, which 32-bit wine (and so the tests of the
# x86 DLL) needs: it builds a tiny `gcc -m32` program and runs it. Some kernels of this kind have the IA-32
# emulation, others do not ("Exec format error"); only trying tells.
# Exit status: 0 it can, 1 it cannot, 2 the probe itself could not be built (no gcc -m32: run
# scripts/install-deps.sh).
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf 'int main(void) { return sizeof(void*) == 4 ? 42 : 1; }\n' >"$scratch/probe.c"
if ! gcc -m32 -o "$scratch/probe" "$scratch/probe.c" 2>"$scratch/build.log"; then
  echo "can-execute-32-bit: cannot build a 32-bit program with gcc -m32:" >&2
  cat "$scratch/build.log" >&2
  exit 2
fi

status=0
"$scratch/probe" 2>/dev/null || status=$?
# 42 comes only from the program having run as 32-bit code; "Exec format error" gives 126.
if ((status == 42)); then
  exit 0
fi
exit 1
