#!/usr/bin/env bash
# Keeps the Windows API behind the platform layer: outside the win32 backend folders no source file may
# include <windows.h> or test _WIN32, since CMake, not the preprocessor, picks the backend.
set -euo pipefail
cd "$(dirname "$0")/.."

# include/ is the exception: the public header is compiled by hosts whose builds are not ours, so only
# the preprocessor can choose its import declaration there. examples/host-windows is a Windows program
# that CMake builds only for Windows, and shows a host how to load the DLL with the Windows API.
readonly allowed='^(platform/win32|tests/support/win32|include|examples/host-windows)/'

# Tracked files and new ones not yet added, so the check also sees work in progress; build/ is left out.
sources=$(git ls-files --cached --others --exclude-standard -- \
            '*.h' '*.hpp' '*.hh' '*.inc' '*.c' '*.cc' '*.cpp' '*.cxx' | grep -vE "$allowed" || true)

# -s: a tracked file deleted in the work tree is no offender.
offenders=$(xargs -r -d '\n' grep -snHE '\b_WIN32\b|#[[:space:]]*include[[:space:]]*[<"][Ww]indows\.h[>"]' \
              <<<"$sources" || true)

if [[ -n "$offenders" ]]; then
  echo "check-platform-isolation: only the win32 backends and the public header may use <windows.h> or _WIN32:" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "check-platform-isolation: ok"
