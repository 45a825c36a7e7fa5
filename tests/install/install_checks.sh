# What the install tests of Linux and Windows check alike; sourced by run_consumer_test.sh and
# run_windows_install_test.sh, which set `checker` to their own name for the messages.

fail() {
  echo "$checker: FAIL: $*" >&2
  exit 1
}

ok() {
  echo "$checker: ok: $*"
}

# expect_files PREFIX RELATIVE_PATH...: each is a regular file (or a link to one) under PREFIX.
expect_files() {
  local prefix=$1 path
  shift
  for path in "$@"; do
    [[ -f "$prefix/$path" ]] || fail "$path is not installed"
  done
}

# expect_split_debug_info OBJDUMP BINARY: BINARY carries no debug section and links, by name, to
# BINARY.debug beside it, which holds the debug information and the symbol table.
expect_split_debug_info() {
  local dump=$1 binary=$2 sections debug_sections link
  sections=$("$dump" -h "$binary") || fail "$dump cannot read $binary"
  if grep -qE '[[:space:]]\.(z?debug|stab)' <<<"$sections"; then
    fail "$binary still carries debug sections: $(grep -oE '\.(z?debug|stab)[^[:space:]]*' <<<"$sections" | tr '\n' ' ')"
  fi
  grep -qE '[[:space:]]\.gnu_debuglink[[:space:]]' <<<"$sections" || fail "$binary has no .gnu_debuglink section"
  # The section's characters as objdump prints them: 16 to a line, after the address and 35 columns of hex.
  link=$("$dump" -s -j .gnu_debuglink "$binary" |
         awk '/^ [0-9a-f]+ / { printf "%s", substr($0, length($1) + 40) }')
  [[ "$link" == "${binary##*/}.debug."* ]] || fail "the debug link of $binary names [$link], not ${binary##*/}.debug"
  [[ -f "$binary.debug" ]] || fail "$binary.debug is not installed beside $binary"
  debug_sections=$("$dump" -h "$binary.debug") || fail "$dump cannot read $binary.debug"
  grep -qE '[[:space:]]\.debug_info[[:space:]]' <<<"$debug_sections" || fail "$binary.debug holds no .debug_info"
  ok "${binary##*/} is stripped and links to ${binary##*/}.debug, which holds its debug information"
}
