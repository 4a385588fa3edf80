# Shared by the Windows end-to-end tests: a scratch folder holding intro.exe (and
# whatever else a test puts there), a virtual X server of a chosen depth and the
# intro started in that folder under wine64. The caller's WINEPREFIX is used when
# set (tools/run-windows-tests.sh boots one for the whole run).
set -euo pipefail
title="CRACKED BY VARDELUNE - AGAIN!"
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-win-e2e.XXXXXX")
xvfb_pid=
intro_pid=
export WINEDEBUG=-all
wine_loader=${WINE_LOADER:-/usr/lib/wine/wine64}
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$work/prefix
    own_prefix=1
fi

cleanup() {
    if [ -n "$intro_pid" ]; then kill "$intro_pid" 2>/dev/null || true; fi
    if [ -n "${own_prefix:-}" ]; then /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# start_intro [OPTION...]: intro.exe in $work with those options, started there.
start_intro() {
    (cd "$work" && exec "$wine_loader" intro.exe "$@") >"$work/stdout" 2>&1 &
    intro_pid=$!
}

. "$(dirname "${BASH_SOURCE[0]}")/../shell/x_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../shell/waits.sh"

# find_window NAME: the X id of the first window so named, waiting up to 60 s.
find_window() {
    find_window_within 60 "$1"
}

# end_within SECONDS: waits that long at most for the intro to end; sets exit_code.
end_within() {
    wait_for_exit "$intro_pid" $(($1 * 1000)) || fail "the intro still runs $1 s later"
    intro_pid=
}

# press_escape WINDOW
press_escape() {
    xdotool key --window "$1" Escape
}

# wait_for_file PATH: the stand-ins write their files on their own time.
wait_for_file() {
    wait_for_file_within "$1" 10000 || true
}

# start_window_manager: openbox on the test's X server, for the tests that need a
# desktop's stacking (a topmost window kept above others, a box in front); returns
# once it manages windows. It ends with the X server.
start_window_manager() {
    command -v openbox >/dev/null || fail "no openbox (tools/install-deps.sh test installs it)"
    openbox --sm-disable >/dev/null 2>&1 &
    local waited=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ "$waited" -lt 100 ] || fail "openbox did not start"
        sleep 0.1
        waited=$((waited + 1))
    done
}
