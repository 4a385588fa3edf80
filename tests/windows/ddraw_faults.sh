# The intro on DirectDraw that fails on purpose (intro_ddraw_faults.exe, whose
# wrapper reads INTRO_DDRAW_FAULTS; ddraw_faults/fault_plan.h has the rules), in a
# virtual X server of depth 24 (16 for the rules that need a 16-bit desktop):
#   lost  every surface is lost, as on Alt-Tab or another program's mode change: the
#         screen shows the lost picture (magenta) while the mode is away, the intro's
#         picture again once it is back, read from the screen
#   box   a creation fails: an error box, opened once the intro's window is gone, in
#         front of everything on a desktop with a window manager (the root window's
#         screenshot shows it as the box itself does); its OK ends the intro with 1
#   runs  a failure the intro lives with: once every rule has fired, its picture shows
#         and goes on changing, and Esc ends it as usual
# In each case no DirectDraw interface is left alive at exit.
# Usage: ddraw_faults.sh lost|box|runs windowed|fullscreen DEPTH FAULTS INTRO_DDRAW_FAULTS.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/error_box.sh"
expect=$1
mode=$2
depth=$3
export INTRO_DDRAW_FAULTS=$4
cp "$5" "$work/intro.exe"
cp "$6" "$work/java.exe"
log=$work/ddraw.txt
export INTRO_DDRAW_LOG="Z:$log"
export INTRO_DDRAW_SIGNAL="Z:$work/lose-now"
options=()
[ "$mode" = fullscreen ] && options=(--fullscreen)

# magenta_pixels FILE: how many pixels of FILE are the lost picture's magenta.
magenta_pixels() {
    convert "$1" -fill black +opaque "#FF00FF" -fill white -opaque "#FF00FF" -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info:
}
# wait_for_line TEXT SECONDS: until the wrapper's log has a line with TEXT (the
# deadline stretched for this machine).
wait_for_line() {
    poll_within $(($(stretched "$2") * 1000)) grep -qF -- "$1" "$log" 2>/dev/null ||
        fail "no '$1' in the log within $(stretched "$2") s: $(cat "$log" 2>/dev/null)"
}
# The area the picture covers: the client area windowed, the whole screen in full screen.
picture_pixels() {
    [ "$mode" = fullscreen ] && echo $((1024 * 768)) || echo $((320 * 240))
}
# shows_picture: no magenta on the screen, and the middle of the picture (inside the
# client area, or of the scaled frame in full screen) in more than one colour; that
# middle is kept as middle.png.
shows_picture() {
    rm -f "$work/shot.png"
    import -window root "$work/shot.png" 2>"$work/import.txt" || return 1
    [ "$(magenta_pixels "$work/shot.png")" -eq 0 ] || return 1
    local middle=200x150+412+309
    [ "$mode" = fullscreen ] && middle=900x660+62+54
    convert "$work/shot.png" -crop "$middle" +repage "$work/middle.png"
    [ "$(convert "$work/middle.png" -format %k info:)" -gt 1 ]
}
# picture_moved_on: shows_picture, and its middle differs from first.png's.
picture_moved_on() {
    shows_picture || return 1
    local status=0 count
    count=$(compare -metric AE "$work/first.png" "$work/middle.png" null: 2>&1) || status=$?
    [ "$status" -le 1 ] || fail "compare failed: $count"
    [ "$count" != 0 ]
}
# What the screen showed instead, for a failure's message (fail adds the intro's output).
no_picture_report() {
    local kept=${TMPDIR:-/tmp}/ddraw_faults-no-picture.png
    if [ -s "$work/shot.png" ]; then
        cp "$work/shot.png" "$kept"
        echo "last screenshot $kept ($(convert "$work/shot.png" -format '%k colours' info:))"
    else
        echo "no screenshot could be taken: $(cat "$work/import.txt" 2>/dev/null)"
    fi
    echo "DirectDraw log: $(cat "$log" 2>/dev/null)"
}
live_interfaces_none() {
    grep -q 'live interfaces at exit: 0 ' "$log" || fail "interfaces left alive: $(grep 'live interfaces' "$log")"
}

start_xvfb "$depth"
# Boxes are looked at on a desktop that keeps topmost windows above the others.
[ "$expect" = box ] && start_window_manager
start_intro "${options[@]}"
case $expect in
  lost)
    window=$(find_window "$title") || fail "no window titled $title"
    # Alt-Tab once the intro's picture shows.
    poll_within $(($(stretched 20) * 1000)) shows_picture || fail "no picture before the loss: $(no_picture_report)"
    touch "$work/lose-now"
    wait_for_line "surfaces lost" 30
    duration=${INTRO_DDRAW_FAULTS##*+}
    if [ "$duration" -gt 0 ]; then
        # While the mode is away, nothing of the intro's reaches the screen.
        lost=0
        shows_loss() {
            if grep -q "display mode back" "$log"; then
                cp "$work/lost.png" "${TMPDIR:-/tmp}/ddraw_faults-lost.png"
                fail "only $lost pixels showed the loss (screenshot: ${TMPDIR:-/tmp}/ddraw_faults-lost.png)"
            fi
            import -window root "$work/lost.png"
            lost=$(magenta_pixels "$work/lost.png")
            [ "$lost" -ge $(($(picture_pixels) * 9 / 10)) ]
        }
        poll_within $(($(stretched $((duration / 1000 + 15))) * 1000)) shows_loss ||
            fail "the loss never showed, nor did the mode come back"
    fi
    wait_for_line "picture shown again" $((duration / 1000 + 15))
    if ! poll_within $(($(stretched 15) * 1000)) shows_picture; then
        cp "$work/shot.png" "${TMPDIR:-/tmp}/ddraw_faults-last.png"
        fail "the picture did not come back (last screenshot: ${TMPDIR:-/tmp}/ddraw_faults-last.png)"
    fi
    press_escape "$window"
    end_within 15
    [ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
    ;;
  box)
    box=$(find_box 60) || fail "no error box: $(cat "$log" 2>/dev/null)"
    # The intro has shut down first: its window is gone, so nothing of it can hide the box.
    # Looked at as soon as the box shows: a wait would let a window that goes only after
    # the box has opened pass.
    visible=$({ xdotool search --onlyvisible --name "$title" 2>/dev/null || true; } | wc -l)
    [ "$visible" -eq 1 ] || fail "the box opened while the intro's window was still there"
    # Shown in front: what the screen shows where the box is, is the box.
    geometry=$(xwininfo -id "$box" 2>&1 | awk '/Absolute upper-left X/ {x = $NF}
        /Absolute upper-left Y/ {y = $NF} /Width/ {w = $NF} /Height/ {h = $NF} END {print x, y, w, h}') ||
        fail "the box went away before it could be looked at"
    read -r x y width height <<<"$geometry"
    # (import asks for a click when the window is gone: never left to wait.)
    timeout 20 import -window root -crop "${width}x${height}+${x}+${y}" +repage "$work/screen-at-box.png"
    timeout 20 import -window "$box" "$work/box.png" || fail "the box went away"
    difference=$(compare -metric AE "$work/screen-at-box.png" "$work/box.png" null: 2>&1 || true)
    if [ "$difference" != 0 ]; then
        import -window root "${TMPDIR:-/tmp}/ddraw_faults-box.png"
        fail "the box is hidden: $difference pixels differ (screen: ${TMPDIR:-/tmp}/ddraw_faults-box.png)"
    fi
    press_return_on_box "$box"
    [ "$exit_code" -eq 1 ] || fail "exit code $exit_code, expected 1"
    ;;
  runs)
    window=$(find_window "$title") || fail "no window titled $title"
    # Each rule's own line: CALL#N=CODE logs "CALL #N -> CODE (injected)" (a rule for
    # every call, #*, at its first), so the frames' Lock, Blt and Flip failed already.
    IFS=, read -ra rules <<<"$INTRO_DDRAW_FAULTS"
    for rule in "${rules[@]}"; do
        call=${rule%%#*}
        nth=${rule#*#}
        nth=${nth%%=*}
        [ "$nth" != "*" ] || nth=1
        wait_for_line "$call #$nth -> ${rule#*=} (injected)" 30
    done
    # Two pictures taken after them, different: the intro still draws its frames.
    poll_within $(($(stretched 15) * 1000)) shows_picture || fail "no picture: $(no_picture_report)"
    cp "$work/middle.png" "$work/first.png"
    poll_within $(($(stretched 5) * 1000)) picture_moved_on ||
        fail "the picture stands still after the faults: $(no_picture_report)"
    press_escape "$window"
    end_within 15
    [ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
    ;;
  *) fail "unknown expectation $expect" ;;
esac
live_interfaces_none
echo "DirectDraw faults ($expect, $mode, $INTRO_DDRAW_FAULTS): ok"
