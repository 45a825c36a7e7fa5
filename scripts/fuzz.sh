#!/usr/bin/env bash
# Fuzzing: builds the linux-fuzz preset (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs every fuzz target for SECONDS each (default 60), starting from a copy of its seed corpus, so that
# nothing a run finds is written into fuzz/corpus/. Any crash, broken property, leak, timeout or
# out-of-memory fails the run; the input behind it is kept under build/fuzz/run/artifacts/<target>/.
# CI runs 60 s per target; `scripts/fuzz.sh 3600` is a real fuzzing session.
# Usage: fuzz.sh [SECONDS]      JOBS=N limits the parallel compile jobs and the targets run at once
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
jobs="${JOBS:-$(nproc)}"
targets=(fuzz_xml_parser fuzz_text_document fuzz_binary_document fuzz_version_probe fuzz_version_compare
         fuzz_memory_pool)

# The tokens each input form is made of; the parser takes UTF-16 units, the text reader file bytes.
dictionary_of() {
  case "$1" in
    fuzz_xml_parser) echo fuzz/xml_utf16.dict ;;
    fuzz_text_document) echo fuzz/xml.dict ;;
    fuzz_binary_document) echo fuzz/binary.dict ;;
    fuzz_version_probe) echo fuzz/xml.dict ;;
    fuzz_version_compare) echo fuzz/version.dict ;;
  esac
}

# The longest input of a target, where the default (4096 bytes) is not it. The memory pool target spends a
# byte or three on each operation, and each new chunk costs tens of microseconds under AddressSanitizer:
# sequences of up to about 85 operations show every behaviour of the pool (chunks filled, emptied, listed
# again, the smallest fitting slots chosen among many chunks, the chunk lists grown) at thousands of inputs a
# second, where 1365 of them would run a few hundred.
max_len_of() {
  case "$1" in
    fuzz_memory_pool) echo 256 ;;
  esac
}

cmake --preset linux-fuzz
cmake --build --preset linux-fuzz -j "$jobs"

run=build/fuzz/run
rm -rf "$run"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Memory the allocator has once had stays with the process rather than going back to the system every few
# seconds, to be faulted in again page by page: this changes what AddressSanitizer finds in nothing.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_release_to_os_interval_ms=-1"
# The document targets write each input to a scratch file that the library then opens: on a disk the writes
# and truncations, not the library, would set the pace. Memory (tmpfs) serves where the machine has it.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
# fuzz_target TARGET: one target's run, reported on one line; its status says whether it found anything.
fuzz_target() {
  local target=$1 corpus="$run/corpus/$1" artifacts="$run/artifacts/$1" log="$run/$1.log" dictionary max_len
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  dictionary=$(dictionary_of "$target")
  if [[ -n "$dictionary" ]]; then options+=(-dict="$dictionary"); fi
  max_len=$(max_len_of "$target")
  if [[ -n "$max_len" ]]; then options+=(-max_len="$max_len"); fi

  if build/fuzz/bin/"$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    local executions
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target passed: ${executions:-?} executions ($(( ${executions:-0} / seconds )) a second)," \
         "corpus of $(ls "$corpus" | wc -l) inputs"
  else
    # libFuzzer's report (the sanitizer's stack, or the failed property) ends the log.
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; input kept in $artifacts/, full log $log" >&2
    return 1
  fi
}

# The targets run side by side, as many at once as there are jobs: each is single-threaded, so on a
# machine with cores to spare the leg takes about SECONDS rather than five times that.
echo "fuzz: ${#targets[@]} targets for $seconds s each, $jobs at a time"
declare -A running=()
failed=()
for target in "${targets[@]}"; do
  while ((${#running[@]} >= jobs)); do
    finished_pid=""
    wait -n -p finished_pid || failed+=("${running[$finished_pid]}")
    unset "running[$finished_pid]"
  done
  fuzz_target "$target" &
  running[$!]=$target
done
while ((${#running[@]})); do
  finished_pid=""
  wait -n -p finished_pid || failed+=("${running[$finished_pid]}")
  unset "running[$finished_pid]"
done

if ((${#failed[@]})); then
  echo "fuzz: failing targets: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran $seconds s without a finding"
