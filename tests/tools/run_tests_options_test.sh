#!/usr/bin/env bash
# The test command's options: any order, each one heard, an unknown one refused with
# the usage (exit 2) before anything is built. --list shows what a set of options runs.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/tools/run-tests.sh
failures=0

# options | expected exit code | expected output (lines joined by "; ")
cases=(
  "|0|linux build and tests; Windows builds and tests; web build and tests; arm64 build and tests"
  "--no-web --no-arm64|0|linux build and tests; Windows builds and tests"
  "--no-arm64 --no-web|0|linux build and tests; Windows builds and tests"
  "--no-packages --no-windows|0|linux build and tests (ctest -LE packages); web build and tests; arm64 build and tests"
  "--no-web --sanitize|0|sanitize build and tests"
  "--sanitize --no-web|0|sanitize build and tests"
)
for case in "${cases[@]}"; do
  IFS='|' read -r options expected_status expected <<<"$case"
  # shellcheck disable=SC2086 # the options are words
  output=$(bash "$script" $options --list 2>&1)
  status=$?
  joined=$(printf '%s' "$output" | paste -sd';' | sed 's/;/; /g')
  if [ "$status" != "$expected_status" ] || [ "$joined" != "$expected" ]; then
    echo "FAIL: '$options': exit $status, printed '$joined'; expected exit $expected_status, '$expected'"
    failures=$((failures + 1))
  fi
done

# Refused wherever it stands, with the usage on standard error, and nothing run.
for options in "--bogus" "--no-web --bogus" "--bogus --list" "--list sanitize"; do
  # shellcheck disable=SC2086
  output=$(bash "$script" $options 2>&1 >/dev/null)
  status=$?
  if [ $status != 2 ] || ! grep -q "unknown option" <<<"$output" || ! grep -q "^usage: " <<<"$output"; then
    echo "FAIL: '$options': exit $status, standard error '$output'; expected exit 2 with the usage"
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ] && echo "all cases passed"
exit $((failures > 0))
