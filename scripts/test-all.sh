#!/usr/bin/env bash
# The project's one test command: installs what the builds need, then runs every leg in turn (Linux
# release, Linux under the sanitizers (address and undefined behaviour; threads), Linux i386 under
# qemu-i386, Windows x64 under wine, Windows x86 (built, its install tree checked, its tests under 32-bit
# wine where this machine can execute 32-bit programs), the export checks, the platform-isolation check, a
# minute of fuzzing per fuzz target). It stops at the first leg that fails and names it; the exit status is
# 0 only when every leg passed. A machine that cannot execute 32-bit programs skips the x86 tests, says so
# in the summary, and does not fail for it.
# JOBS=N limits the parallel compile and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${JOBS:-$(nproc)}"
passed=0
skipped=0
summary=()

print_summary() {
  echo
  echo "==== summary"
  printf '  %s\n' "${summary[@]}"
}

# run_leg NAME COMMAND...: runs one leg and records how it went and how long it took; the first failure
# ends the whole run, since later legs would only repeat its breakage on another platform.
run_leg() {
  local name=$1 start=$SECONDS
  shift
  echo
  echo "==== $name"
  if "$@"; then
    summary+=("passed  $name ($((SECONDS - start)) s)")
    passed=$((passed + 1))
  else
    summary+=("FAILED  $name ($((SECONDS - start)) s)")
    print_summary
    echo "test-all: stopped at the failing leg '$name'" >&2
    echo "legs: $passed passed, 1 failed"
    exit 1
  fi
}

# preset_leg PRESET [test]: configures and builds one preset, and runs its tests when asked.
preset_leg() {
  local preset=$1 with_tests=${2:-}
  cmake --preset "$preset" &&
    cmake --build --preset "$preset" -j "$jobs" &&
    if [[ "$with_tests" == test ]]; then ctest --preset "$preset" -j "$jobs"; fi
}

# windows_x86_tests: the x86 DLL's suite under 32-bit wine (installed by install-deps.sh only where it can
# run), once the DLL has been built and export-checked; where this machine cannot execute 32-bit programs,
# one line in the summary says so instead.
windows_x86_tests() {
  local probe_status=0
  scripts/can-execute-32-bit.sh || probe_status=$?
  case $probe_status in
    0) run_leg "windows-x86 tests" ctest --preset windows-x86 -j "$jobs" ;;
    1)
      echo
      echo "==== windows-x86 tests: skipped, this machine cannot execute 32-bit programs"
      summary+=("windows-x86: built and export-checked; tests skipped: this machine cannot execute 32-bit programs")
      skipped=$((skipped + 1))
      ;;
    *) run_leg "windows-x86 tests" false ;;  # the probe could not be built; it said why above
  esac
}

run_leg "dependencies" scripts/install-deps.sh
run_leg "linux-release" preset_leg linux-release test
run_leg "linux-asan" preset_leg linux-asan test
run_leg "linux-tsan" preset_leg linux-tsan test
run_leg "linux-i386" preset_leg linux-i386 test
run_leg "windows-x64" preset_leg windows-x64 test
# The whole x86 suite is built everywhere, so its compile errors show on any machine.
run_leg "windows-x86" preset_leg windows-x86
# The x86 build runs no tests here; its install tree is checked, and an MSVC-ABI host linked against it.
run_leg "windows-x86 install" bash tests/install/run_windows_install_test.sh cmake Ninja build/windows-x86 "$PWD" \
  x86 0 ""
run_leg "exports" scripts/check-exports.sh
windows_x86_tests
run_leg "platform isolation" scripts/check-platform-isolation.sh
run_leg "fuzz" scripts/fuzz.sh 60

print_summary
if ((skipped)); then
  echo "legs: $passed passed, 0 failed, $skipped skipped"
else
  echo "legs: $passed passed, 0 failed"
fi
