# The start and end every capture script test shares. Each is called as SCRIPT BINARY
# SCRATCH, works inside a fresh SCRATCH and counts its failures; its exit code is
# their number. Sourced after `set -uo pipefail`; sets `capture`.
capture=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  [ "$failures" = 0 ] && echo "all passed"
  exit "$failures"
}
