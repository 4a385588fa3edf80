# Shared by the Windows end-to-end tests: a scratch folder holding intro.exe (and
# whatever else a test puts there), a wine prefix of the test's own (a copy of the
# test run's booted one, prefix.sh; the one reporting an older Windows under
# as_windows_version.sh), a virtual X server of a chosen depth and the intro started
# in that folder under wine (WINE_LOADER, wine64 unless set). Deadlines for the
# program are stretched INTRO_TEST_SLOWDOWN times (above 1 where it runs under
# user-mode emulation).
set -euo pipefail
title="CRACKED BY VARDELUNE - AGAIN!"
work=$(mktemp -d "${TMPDIR:-/tmp}/intro-win-e2e.XXXXXX")
xvfb_pid=
intro_pid=
export WINEDEBUG=-all
wine_loader=${WINE_LOADER:-/usr/lib/wine/wine64}
slowdown=${INTRO_TEST_SLOWDOWN:-1}
# shellcheck source=prefix.sh
. "$(dirname "${BASH_SOURCE[0]}")/prefix.sh"
# shellcheck disable=SC2086 # VERSION EXPECTED, or nothing
use_new_prefix "$work/prefix" ${INTRO_WINDOWS_VERSION:-} || { rm -rf "$work"; exit 1; }

# Each test has a wine session of its own (the wine server and the desktop process it
# starts), begun by its first wine program on the test's own X server. Joining a session
# whose desktop was made on another X server, the intro in full screen now and then died
# on an X error (BadWindow in X_UnmapWindow, for a window id its own server did not have).
# shellcheck source=wine_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

cleanup() {
    if [ -n "$intro_pid" ]; then kill "$intro_pid" 2>/dev/null || true; fi
    discard_wine_session
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# Says why, then what the intro had written and whether it still ran.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$intro_pid" ]; then
        kill -0 "$intro_pid" 2>/dev/null && echo "(the intro still ran)" >&2 || echo "(the intro had ended)" >&2
    fi
    if [ -s "$work/stdout" ]; then
        echo "the intro's output:" >&2
        tail -n 20 "$work/stdout" >&2
    fi
    exit 1
}

# start_intro [OPTION...]: intro.exe in $work with those options, started there.
start_intro() {
    (cd "$work" && exec "$wine_loader" intro.exe "$@") >"$work/stdout" 2>&1 &
    intro_pid=$!
}

. "$(dirname "${BASH_SOURCE[0]}")/../shell/x_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../shell/waits.sh"

# stretched SECONDS: a deadline for the program under test, for this machine.
stretched() {
    echo $(($1 * slowdown))
}

# find_window NAME: the X id of the first window so named, waiting up to 40 s
# (stretched; it takes a few seconds, about 15 under emulation).
find_window() {
    find_window_within "$(stretched 40)" "$1"
}

# end_within SECONDS: waits that long (stretched) at most for the intro to end; sets
# exit_code.
end_within() {
    local limit
    limit=$(stretched "$1")
    wait_for_exit "$intro_pid" $((limit * 1000)) || fail "the intro still runs $limit s later"
    intro_pid=
}

# window_icon_is WINDOW SIZE PNG: whether the icons wine hands the X server for WINDOW
# (_NET_WM_ICON: width, height, then the pixels as opaque ARGB, for each size) hold one
# of SIZE x SIZE pixels equal to PNG's. Sets window_icons to the sizes found.
window_icon_is() {
    local values expected
    values=$(xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*=//; s/,//g')
    expected=$(convert "$3" -depth 8 rgb:- | od -An -v -tu1 |
        awk '{ for (i = 1; i <= NF; i++) b[n++] = $i } END { for (i = 0; i < n; i += 3) printf "%.0f ", 4278190080 + b[i] * 65536 + b[i + 1] * 256 + b[i + 2] }')
    read -r -a values <<<"$values"
    window_icons=""
    local at=0 width height
    while [ $((at + 2)) -le ${#values[@]} ]; do
        width=${values[at]} height=${values[at + 1]}
        window_icons+="${width}x$height "
        if [ "$width" = "$2" ] && [ "$height" = "$2" ] &&
            [ "${values[*]:at + 2:width * height} " = "$expected" ]; then
            return 0
        fi
        at=$((at + 2 + width * height))
    done
    return 1
}

# press_escape WINDOW
press_escape() {
    xdotool key --window "$1" Escape
}

# wait_for_file PATH: the stand-ins write their files on their own time.
wait_for_file() {
    wait_for_file_within "$1" $((10000 * slowdown)) || true
}

# wait_for_text FILE TEXT SECONDS: until a line of FILE holds TEXT, at most that long
# (stretched); false when the time runs out.
wait_for_text() {
    poll_within $(($3 * 1000 * slowdown)) grep -qF -- "$2" "$1" 2>/dev/null
}

# take_programs INTRO.exe JAVA.exe: both into $work, as the release has them side by side.
take_programs() {
    cp "$1" "$work/intro.exe"
    cp "$2" "$work/java.exe"
}

# open_intro DEPTH [OPTION...]: a virtual X server of that depth and intro.exe started
# on it with those options; sets window once its window is there.
open_intro() {
    start_xvfb "$1"
    shift
    start_intro "$@"
    window=$(find_window "$title") || fail "no window titled $title"
}

# shows_client SIZE: the screen ($work/screen.png) holds an area of SIZE (WxH) of the
# logo's background (at depth 24), the client area of a windowed intro whose frames
# have begun; sets client_width, client_height and, for its corner, client_x and
# client_y.
shows_client() {
    import -window root "$work/screen.png"
    read -r client_width client_height client_x client_y < <(convert "$work/screen.png" -fill black \
        +opaque "#151618" -trim -format '%w %h %X %Y\n' info: 2>/dev/null)
    [ "${client_width}x$client_height" = "$1" ]
}

shows_opening() {
    shows_client 320x240
}

# wait_for_client SIZE [WHAT]: until the windowed intro shows the opening in a client
# area of SIZE (its loop runs), at most 6 s (stretched): wine takes its time to start
# the program and the music. WHAT, if given, starts the failure's message.
wait_for_client() {
    poll_within $((6000 * slowdown)) shows_client "$1" ||
        fail "${2:+$2: }no $1 client area showing the logo's background (last: ${client_width:-}x${client_height:-})"
}

wait_for_opening() {
    wait_for_client 320x240
}

# demo_started [FOLDER]: the intro ends within 10 s (stretched) with an exit code above
# 32, and the stand-in java.exe in FOLDER ($work) was started with demoplayer.
demo_started() {
    local folder=${1:-$work}
    end_within 10
    [ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
    wait_for_file "$folder/java-ran"
    grep -q ' demoplayer$' "$folder/java-ran" 2>/dev/null || fail "java.exe was not started with demoplayer"
}

# escape_starts_demo [FOLDER]: Esc to the window, then demo_started.
escape_starts_demo() {
    press_escape "$window"
    demo_started "$@"
}

# start_window_manager: openbox on the test's X server, for the tests that need a
# desktop's stacking (a topmost window kept above others, a box in front); returns
# once it manages windows. It ends with the X server.
start_window_manager() {
    command -v openbox >/dev/null || fail "no openbox (tools/install-deps.sh test installs it)"
    openbox --sm-disable >/dev/null 2>&1 &
    manages_windows() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    poll_within 10000 manages_windows || fail "openbox did not start"
}
