# Moved while it runs, the window still shows the whole picture: the frames follow the
# client area to its new place. $2: x_window_tool.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
start_intro "$work/bin:/usr/bin:/bin"
window=$(find_window "$title") || fail "no window"
xdotool windowmove --sync "$window" 100 50
grep -q 'Absolute upper-left X:  100$' <<<"$(xwininfo -id "$window")" || fail "the window did not move"
# Painted over after the move: whatever shows from now on, the intro drew there since.
"$tool" paint "$window"
# The logo's background fills the picture's corners from 765 ms to 2530 ms after the
# music starts; a frame drawn where the window was before shows in at most two corners.
background=0x151618
corners_are_background() {
    corners=$("$tool" corners "$window")
    [ "$corners" = "$background $background $background $background" ]
}
poll_within 10000 corners_are_background || fail "the moved window's corners are $corners, not all $background"
xdotool key --window "$window" Escape 2>/dev/null || true
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
echo "moved: ok"
