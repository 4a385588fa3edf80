# The start and end every capture script test shares. Each is called as SCRIPT BINARY
# SCRATCH, works inside a fresh SCRATCH and counts its failures; its exit code is
# their number, or 77 (the tests' SKIP_RETURN_CODE) when none failed but a part was
# left out. Sourced after `set -uo pipefail`; sets `capture`.
capture=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
failures=0
left_out=()

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# need_tool TOOL WHAT: whether TOOL is installed, for the part WHAT. When it is not,
# that part is left out, and the run ends as skipped; under .ci/run
# (INTRO_REQUIRE_ALL_TOOLS=1) every part must run, and a missing tool is a failure.
need_tool() {
  command -v "$1" >/dev/null && return 0
  if [ "${INTRO_REQUIRE_ALL_TOOLS:-}" = 1 ]; then
    fail "no $1, which $2 needs (INTRO_REQUIRE_ALL_TOOLS=1: every part must run)"
  else
    left_out+=("$2 (no $1)")
  fi
  return 1
}

finish() {
  if [ "$failures" = 0 ] && [ "${#left_out[@]}" -gt 0 ]; then
    printf 'SKIPPED: %s\n' "${left_out[@]}" >&2
    exit 77
  fi
  [ "$failures" = 0 ] && echo "all passed"
  exit "$failures"
}
