# Shared by the package tests that run the intro: names, the X helpers, a scratch
# folder, failing with the intro's output, and the stand-in java. Sourced first.
set -euo pipefail
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
package=cracked-by-vardelune
title='^CRACKED BY VARDELUNE - AGAIN!$'
work=$(mktemp -d)
intro_pid=
xvfb_pid=
. "$project/tests/shell/waits.sh"
. "$project/tests/shell/x_display.sh"

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/stderr" ] || { echo "--- the intro's standard error:" >&2; cat "$work/stderr" >&2; }
    exit 1
}

# stand_in_java FOLDER: a java there that only notes where and with what it was started.
stand_in_java() {
    mkdir -p "$1"
    printf '#!/bin/sh\necho "$PWD $*" > "$PWD/java-ran"\n' >"$1/java"
    chmod +x "$1/java"
}

# demo_started_in FOLDER SHOWN_AS: the intro has ended with the demo started (exit code 33) and
# the stand-in java ran in FOLDER (SHOWN_AS: the folder as the intro saw it).
demo_started_in() {
    [ "$exit_code" -eq 33 ] || fail "exit code $exit_code, expected 33 (the demo started)"
    wait_for_file_within "$1/java-ran" 2000 || true
    [ "$(cat "$1/java-ran" 2>/dev/null)" = "$2 demoplayer" ] ||
        fail "the stand-in java was not started with demoplayer in $2"
}
