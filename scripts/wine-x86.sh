#!/usr/bin/env bash
# Runs a 32-bit Windows program under Debian's 32-bit wine (wine32:i386), in a 32-bit wine prefix of its
# own: the x64 programs' wine64 prefix, made where no 32-bit wine was installed, has no 32-bit half. This
# is the windows-x86 build's CMAKE_CROSSCOMPILING_EMULATOR, and what scripts/install-deps.sh creates that
# prefix through.
# Usage: wine-x86.sh PROGRAM [ARGUMENT...]   (WINE_X86_PREFIX overrides the prefix, ~/.wine-x86)
#        wine-x86.sh --prefix                 (prints the prefix's folder)
set -euo pipefail

export WINEPREFIX="${WINE_X86_PREFIX:-$HOME/.wine-x86}"
export WINEARCH=win32
if [[ "${1:-}" == --prefix ]]; then
  echo "$WINEPREFIX"
  exit 0
fi

readonly loader=/usr/lib/wine/wine
if [[ ! -x "$loader" ]]; then
  echo "wine-x86: $loader is missing: scripts/install-deps.sh installs 32-bit wine where this machine" \
       "can execute 32-bit programs (scripts/can-execute-32-bit.sh)" >&2
  exit 127
fi
exec "$loader" "$@"
