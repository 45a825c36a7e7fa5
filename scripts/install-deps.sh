#!/usr/bin/env bash
# Brings the machine to what the builds and tests need: the native and MinGW-w64 toolchains, GoogleTest's
# sources, wine to run the Windows tests, and a ready wine prefix; where the machine can execute 32-bit
# programs, 32-bit wine and its own prefix as well, for the x86 DLL's tests. Safe to run again: with
# everything in place it only looks and returns.
# Usage: install-deps.sh [--demo | --linux | --bench]   (--demo: only what scripts/demo.sh needs to build
# resver; --linux: what the Linux builds and their tests need, no MinGW and no wine; --bench: that, and what
# only the benchmarks and their comparison and profiling scripts use)
set -euo pipefail

demo_packages=(
  cmake ninja-build g++                    # a Release build of the library and resver, without the tests
)
linux_packages=(
  "${demo_packages[@]}" binutils           # the Linux legs, and nm, objdump and objcopy for their checks
  googletest libgtest-dev                  # found natively, rebuilt from source for Windows
  pkg-config python3                       # the install test's pkg-config host, README's Python example
  mono-mcs mono-runtime                    # the C# example host, built with mcs and run with mono
  groff-base                               # formats the man page, which a test checks for warnings
  clang libclang-rt-14-dev                 # the fuzz leg: clang++, libFuzzer and clang's sanitizer runtimes
  g++-multilib qemu-user                   # the i386 leg: g++ -m32, and qemu-i386 to run its tests
  locales                                  # the locale sources the tests compile BIG5-HKSCS and Latin-1 from
)
windows_packages=(
  g++-mingw-w64-x86-64 g++-mingw-w64-i686  # the two Windows legs
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686  # objdump for the DLL export checks
  wine wine64                              # runs the x64 test programs
  llvm lld clang                           # llvm-dlltool makes the MSVC import libraries; clang and lld-link
                                           # build the MSVC-ABI host of the Windows install tests
)
bench_packages=(
  libbenchmark-dev                         # the in-process benchmarks
  libpugixml-dev libtinyxml2-dev libxml2-dev  # the loaders resver is compared with, never linked into it
  libexpat1-dev                            # and the streaming parser it is compared with
  time python3                             # peak memory per process, and the comparison script
  valgrind                                 # instruction counts and heap profiles
)

case "${1:-}" in
  --demo) packages=("${demo_packages[@]}") ;;
  --linux) packages=("${linux_packages[@]}") ;;
  --bench) packages=("${linux_packages[@]}" "${bench_packages[@]}") ;;
  "") packages=("${linux_packages[@]}" "${windows_packages[@]}") ;;
  *) echo "usage: $0 [--demo | --linux | --bench]" >&2; exit 2 ;;
esac

# install_missing PACKAGE...: installs those of the packages that are not installed yet (as root; anyone
# else is told what is missing). A package of another architecture (NAME:i386) needs that architecture
# added to dpkg first.
install_missing() {
  local package missing=()
  for package in "$@"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]]; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if ((EUID != 0)); then
    echo "install-deps: missing packages: ${missing[*]}" >&2
    echo "install-deps: run this script as root to install them" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
}

install_missing "${packages[@]}"

if [[ -n "${1:-}" ]]; then
  exit 0
fi

# The first wine start builds the prefix, which takes seconds; tests started in parallel on a machine
# without one would all race to build it. Wine's Mono and Gecko are not wanted: nothing runs .NET or HTML
# under wine, and their installers would only wait for a click.
prefix="${WINEPREFIX:-$HOME/.wine}"
if [[ ! -f "$prefix/system.reg" ]]; then
  echo "install-deps: creating the wine prefix $prefix"
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot --init
  /usr/lib/wine/wineserver64 -w
fi

# The x86 DLL's tests need 32-bit wine, and 32-bit wine needs a machine that executes 32-bit programs;
# elsewhere test-all.sh builds those tests and reports that they were skipped, so nothing is installed.
install_wine_x86() {
  local scripts_dir probe_status=0 x86_prefix
  scripts_dir=$(dirname "$0")
  "$scripts_dir/can-execute-32-bit.sh" || probe_status=$?
  case $probe_status in
    0) ;;
    1) return 0 ;;
    *) return 1 ;;
  esac

  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    if ((EUID != 0)); then
      echo "install-deps: 32-bit wine needs the i386 architecture: run this script as root to add it" >&2
      exit 1
    fi
    dpkg --add-architecture i386
  fi
  install_missing wine32:i386

  x86_prefix=$("$scripts_dir/wine-x86.sh" --prefix)
  if [[ ! -f "$x86_prefix/system.reg" ]]; then
    echo "install-deps: creating the 32-bit wine prefix $x86_prefix"
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$scripts_dir/wine-x86.sh" wineboot --init
    WINEPREFIX="$x86_prefix" /usr/lib/wine/wineserver64 -w
  fi
}
install_wine_x86
