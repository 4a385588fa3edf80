# Shared by the end-to-end scripts: a scratch working directory, the intro started
# in it, waiting for windows and for the intro to end.
set -euo pipefail

intro=$(readlink -f "$1")
# How many times slower than natively the intro runs here (a build for another
# processor under emulation): every deadline for the intro is stretched that much.
slowdown=${INTRO_TEST_SLOWDOWN:-1}
title='^CRACKED BY VARDELUNE - AGAIN!$'
work=$(mktemp -d)
intro_pid=
trap 'if [ -n "$intro_pid" ]; then kill "$intro_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "--- the intro's standard error:" >&2
        cat "$work/stderr" >&2
    fi
    exit 1
}

# A java that only notes where and with what it was started, and its environment.
make_stub_java() {
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nenv > "$PWD/java-env"\necho "$PWD $*" > "$PWD/java-ran"\n' > "$work/bin/java"
    chmod +x "$work/bin/java"
}

# wait_for_demo: the stub java runs on its own after the intro has ended; waits up
# to two seconds for it to have written java-ran.
wait_for_demo() {
    wait_for_file_within "$work/java-ran" $((2000 * slowdown)) || true
}

# start_intro PATH [OPTION...]: the intro in $work with that PATH and those options,
# standard error to $work/stderr.
start_intro() {
    local path=$1
    shift
    (cd "$work" && PATH="$path" exec "$intro" "$@") 2>"$work/stderr" &
    intro_pid=$!
}

. "$(dirname "${BASH_SOURCE[0]}")/../shell/x_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../shell/waits.sh"

# find_window NAME-REGEX: the id of the first window so named, waiting up to 10 s.
find_window() {
    find_window_within $((10 * slowdown)) "$1"
}

# end_within MILLISECONDS: waits that long at most for the intro to end; sets exit_code.
end_within() {
    wait_for_exit "$intro_pid" $(($1 * slowdown)) || fail "the intro still runs $(($1 * slowdown)) ms later"
    intro_pid=
}

# How long an ending (Esc, a closed window) may take before a test calls it a hang: far
# beyond a loaded machine's worst moment. How fast the intro ends is not measured here.
hang_ms=10000

# The value the demo launcher returns when the demo was started.
demo_started=33

# wait_for_pixel WINDOW VALUE MILLISECONDS: waits until stored_pixel_is; false when that
# much wall time has passed. Sets stored.
wait_for_pixel() {
    poll_within $(($3 * slowdown)) stored_pixel_is "$1" "$2"
}
