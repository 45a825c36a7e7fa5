#!/usr/bin/env bash
# Installs a Windows build into a scratch prefix and checks what a Windows host team gets: the DLL stripped
# with its debug file beside it and its version resource, the import libraries for MinGW and MSVC and the
# .def, the headers, the CMake package and pkg-config file, LICENSE, CHANGELOG.md and README.md, and resver
# with its man page when the build has it. Then an MSVC-ABI host (tests/install/msvc_host: clang for
# *-pc-windows-msvc, lld-link) is built through the installed CMake package, which must hand it the MSVC
# import library OskResourceVersionControl.lib, and must import CompareResPackageVersion from the DLL by its
# plain name; with an emulator (wine64 for x86_64) it runs beside the installed DLL on each sample package
# and must print the expected answer.
# Usage: run_windows_install_test.sh CMAKE GENERATOR BUILD_DIR SOURCE_DIR ARCHITECTURE WITH_RESVER EMULATOR
#                                    [SAMPLE=ANSWER...]
#   ARCHITECTURE is x86_64 or x86; WITH_RESVER is 1 when the build made resver; EMULATOR may be empty, and
#   then the host is built and its imports checked, not run.
set -euo pipefail

if (($# < 7)); then
  echo "usage: $0 CMAKE GENERATOR BUILD_DIR SOURCE_DIR ARCHITECTURE WITH_RESVER EMULATOR [SAMPLE=ANSWER...]" >&2
  exit 2
fi
cmake=$1 generator=$2 build_dir=$3 source_dir=$4 architecture=$5 with_resver=$6 emulator=$7
shift 7
sample_answers=("$@")
readonly package=OskResourceVersionControl
readonly checker=run_windows_install_test
# shellcheck source=tests/install/install_checks.sh
source "$(dirname "$0")/install_checks.sh"

case "$architecture" in
  x86_64) triplet=x86_64-w64-mingw32 msvc_target=x86_64-pc-windows-msvc pe_format=pei-x86-64 ;;
  x86) triplet=i686-w64-mingw32 msvc_target=i686-pc-windows-msvc pe_format=pei-i386 ;;
  *) fail "unknown architecture $architecture" ;;
esac
readonly objdump=$triplet-objdump

scratch=$(mktemp -d "${TMPDIR:-/tmp}/osk-windows-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

"$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install"; }

dll=$prefix/bin/$package.dll
expect_files "$prefix" bin/$package.dll bin/$package.dll.debug lib/lib$package.dll.a lib/$package.lib lib/$package.def \
  include/$package.h include/${package}Version.h lib/cmake/$package/${package}Config.cmake lib/pkgconfig/$package.pc \
  share/doc/$package/LICENSE share/doc/$package/CHANGELOG.md share/doc/$package/README.md \
  share/doc/$package/docs/performance.md share/doc/$package/docs/design-departures.md
"$objdump" -f "$dll" | grep -q "file format $pe_format" || fail "$dll is not $pe_format"
"$objdump" -h "$dll" | grep -qE '[[:space:]]\.rsrc[[:space:]]' || fail "the installed DLL lost its version resource"
expect_split_debug_info "$objdump" "$dll"
if [[ "$with_resver" == 1 ]]; then
  expect_files "$prefix" bin/resver.exe bin/resver.exe.debug share/man/man1/resver.1
  expect_split_debug_info "$objdump" "$prefix/bin/resver.exe"
fi
ok "installed layout for $architecture"

# The MSVC host, through the installed CMake package.
host_dir=$scratch/msvc-host
"$cmake" -S "$source_dir/tests/install/msvc_host" -B "$host_dir" -G "$generator" \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/tests/install/msvc_host/clang-msvc.cmake" -DOSK_MSVC_TARGET="$msvc_target" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >"$scratch/msvc-host.log" 2>&1 ||
  { cat "$scratch/msvc-host.log" >&2; fail "the MSVC host does not configure against the installed package"; }
"$cmake" --build "$host_dir" >>"$scratch/msvc-host.log" 2>&1 ||
  { cat "$scratch/msvc-host.log" >&2; fail "the MSVC host does not build against the installed package"; }
linked=$(<"$host_dir/linked_import_library.txt")
[[ "$linked" == "$prefix/lib/$package.lib" ]] ||
  fail "the CMake package gave the MSVC host [$linked] to link, not $prefix/lib/$package.lib"
imports=$("$objdump" -p "$host_dir/msvc_host.exe" |
          awk -v dll="$package.dll" '/DLL Name:/ { module = $3 } module == dll && $NF == "CompareResPackageVersion" { print "found" }')
[[ "$imports" == found ]] || fail "the MSVC host does not import CompareResPackageVersion from $package.dll"
ok "an MSVC-ABI host links the installed $package.lib ($architecture) through the CMake package and imports CompareResPackageVersion"

if [[ -z "$emulator" ]]; then
  echo "$checker: no emulator for $architecture: the MSVC host is built and checked, not run"
  exit 0
fi
((${#sample_answers[@]})) || fail "an emulator but no SAMPLE=ANSWER to run the MSVC host on"
cp "$dll" "$host_dir/"
# Relative names from the examples folder, as the other example hosts are run.
cd "$source_dir/examples"
for row in "${sample_answers[@]}"; do
  sample=${row%%=*} answer=${row#*=}
  expected="CompareResPackageVersion(\"2.1.14\", \"$sample\") = $answer"
  printed=$("$emulator" "$host_dir/msvc_host.exe" 2.1.14 "$sample") || fail "the MSVC host failed on $sample"
  [[ "$printed" == "$expected" ]] || fail "the MSVC host printed [$printed], expected [$expected]"
done
ok "the MSVC host answered ${#sample_answers[@]} sample packages through the installed DLL"
