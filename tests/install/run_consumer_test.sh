#!/usr/bin/env bash
# Installs a build into a scratch prefix and takes the library from there as another project would: a tiny
# C host built through find_package and through pkg-config, and once more through the build tree's own CMake
# package, each run on a sample package. It also checks the installed layout: the headers, the versioned
# library with its SONAME, resver and its man page, LICENSE, CHANGELOG.md and README.md, and no internal
# static library in the exported interface; the library and resver stripped, each with its debug file
# beside it; and one version everywhere: the project's, the header's macros, resver --version, the man
# page and the packages.
# Usage: run_consumer_test.sh CMAKE BUILD_DIR SOURCE_DIR GENERATOR C_COMPILER C_FLAGS LIBDIR VERSION EMULATOR
#   C_FLAGS are the build's own (sanitizers, -m32), so that the hosts match the library; EMULATOR (empty for
#   none) runs the build's programs when they are not for this machine, as qemu-i386 runs the i386 leg's.
set -euo pipefail

if (($# != 9)); then
  echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR GENERATOR C_COMPILER C_FLAGS LIBDIR VERSION EMULATOR" >&2
  exit 2
fi
cmake=$1 build_dir=$2 source_dir=$3 generator=$4 c_compiler=$5 c_flags=$6 libdir=$7 version=$8 emulator=$9
readonly package=OskResourceVersionControl
readonly consumer_source=$source_dir/tests/install/find_package_consumer
readonly sample=$source_dir/examples/sample-utf8.xml
readonly expected="CompareResPackageVersion(\"2.1.14\", \"$sample\") = 1"
readonly checker=run_consumer_test
# shellcheck source=tests/install/install_checks.sh
source "$(dirname "$0")/install_checks.sh"

# Outside the build tree, so that nothing else that searches the build (the export checks) finds a copy.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/osk-consumer.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

# run PROGRAM ARGUMENTS...: runs one of the build's programs, under the emulator when there is one.
run() {
  if [[ -n "$emulator" ]]; then "$emulator" "$@"; else "$@"; fi
}

# expect_output WHAT PROGRAM: runs the consumer on the sample and compares what it printed.
expect_output() {
  local what=$1 program=$2 printed
  printed=$(LD_LIBRARY_PATH="$prefix/$libdir" run "$program" 2.1.14 "$sample") || fail "$what: the consumer failed"
  [[ "$printed" == "$expected" ]] || fail "$what: printed [$printed], expected [$expected]"
  ok "$what"
}

# build_with_cmake WHAT FOLDER CMAKE_ARGUMENTS...: configures and builds the find_package consumer.
build_with_cmake() {
  local what=$1 folder=$2
  shift 2
  "$cmake" -S "$consumer_source" -B "$folder" -G "$generator" -DCMAKE_C_COMPILER="$c_compiler" \
    -DCMAKE_C_FLAGS="$c_flags" "$@" >"$folder.log" 2>&1 || { cat "$folder.log" >&2; fail "$what: configure"; }
  "$cmake" --build "$folder" >>"$folder.log" 2>&1 || { cat "$folder.log" >&2; fail "$what: build"; }
}

"$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log" >&2; fail "cmake --install"; }

expect_files "$prefix" include/$package.h include/${package}Version.h share/man/man1/resver.1 \
  share/doc/$package/LICENSE share/doc/$package/CHANGELOG.md share/doc/$package/README.md \
  share/doc/$package/docs/performance.md share/doc/$package/docs/design-departures.md
library=$prefix/$libdir/lib$package.so
soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
[[ "$soname" == "lib$package.so.1" ]] || fail "SONAME is [$soname], expected lib$package.so.1"
[[ -L "$library" && -L "$prefix/$libdir/$soname" && -f "$prefix/$libdir/lib$package.so.$version" ]] ||
  fail "expected lib$package.so -> .so.1 -> .so.$version in $prefix/$libdir"
if grep -q 'osk_' "$prefix/$libdir/cmake/$package/"*.cmake; then
  fail "the installed CMake package names internal libraries: $(grep -l 'osk_' "$prefix/$libdir/cmake/$package/"*.cmake)"
fi
ok "installed layout, SONAME $soname"

expect_split_debug_info objdump "$prefix/$libdir/lib$package.so.$version"
expect_split_debug_info objdump "$prefix/bin/resver"
# A packager's staged install (DESTDIR) splits the same way, inside the staging folder.
staged=$scratch/staged
DESTDIR=$staged "$cmake" --install "$build_dir" --prefix /opt/osk >"$scratch/staged-install.log" ||
  { cat "$scratch/staged-install.log" >&2; fail "cmake --install with DESTDIR"; }
expect_split_debug_info objdump "$staged/opt/osk/$libdir/lib$package.so.$version"

# One version: the project's, the header's macros (MAJOR.MINOR.PATCH and the string), resver's, the man page's.
resver_version=$(run "$prefix/bin/resver" --version)
[[ "$resver_version" == "resver ($package) $version" ]] || fail "resver --version printed [$resver_version]"
# shellcheck disable=SC2086  # the flags are words by design
"$c_compiler" $c_flags -I "$prefix/include" "$source_dir/tests/install/print_version_macros.c" \
  -o "$scratch/print-version-macros" || fail "the version macros of the installed header do not compile"
macros=$(run "$scratch/print-version-macros")
[[ "$macros" == "$version $version" ]] ||
  fail "the header's OSK_RVC_VERSION_MAJOR.MINOR.PATCH and OSK_RVC_VERSION_STRING are [$macros], expected [$version $version]"
grep -q "^\.TH RESVER 1 .*\"$package $version\"" "$prefix/share/man/man1/resver.1" ||
  fail "the installed man page does not name version $version"
ok "one version $version: header macros, $resver_version, the man page"

build_with_cmake "find_package from the installed prefix" "$scratch/installed" -DCMAKE_PREFIX_PATH="$prefix"
expect_output "find_package from the installed prefix" "$scratch/installed/consumer"

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
pc_version=$(pkg-config --modversion "$package")
[[ "$pc_version" == "$version" ]] || fail "pkg-config --modversion printed [$pc_version], expected [$version]"
# shellcheck disable=SC2046,SC2086  # the flags are words by design
"$c_compiler" $c_flags "$consumer_source/consumer.c" -o "$scratch/pkg-config-consumer" \
  $(pkg-config --cflags --libs "$package") || fail "pkg-config: the consumer does not build"
expect_output "pkg-config" "$scratch/pkg-config-consumer"

build_with_cmake "find_package from the build tree" "$scratch/build-tree" -D${package}_DIR="$build_dir"
expect_output "find_package from the build tree" "$scratch/build-tree/consumer"
