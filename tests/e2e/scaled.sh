# --scale 3 on a 1024x768 screen: a 960x720 client made of 3x3 blocks from its corner,
# centred; Esc ends it. A scale out of range opens no window and exits 2.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java

# Refused before the display is touched: without one, the intro would otherwise end
# with 1 and say that it cannot open a window.
code=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$intro" --scale 9) >/dev/null 2>"$work/refused" || code=$?
[ "$code" -eq 2 ] || fail "--scale 9 exited with $code, expected 2: $(cat "$work/refused")"
grep -q "^intro: --scale '9' is not a whole number from 1 to 8$" "$work/refused" || fail "no reason given for --scale 9"

start_intro "$work/bin:/usr/bin:/bin" --scale 3
window=$(find_window "$title") || fail "no window"
geometry=$(xwininfo -id "$window")
grep -q 'Width: 960$' <<<"$geometry" || fail "client width is not 960"
grep -q 'Height: 720$' <<<"$geometry" || fail "client height is not 720"
grep -q 'Absolute upper-left X:  32$' <<<"$geometry" || fail "not centred horizontally"
grep -q 'Absolute upper-left Y:  24$' <<<"$geometry" || fail "not centred vertically"
# In the opening's logo, which has edges and gradients that show any misplaced block.
# The music starts only once the pictures and the sound are ready: wait for the
# opening's background rather than guess when it shows.
wait_for_pixel "$window" 0x151618 10000 || fail "the opening's background never showed (last $stored)"
import -window "$window" "$work/shot.png"
is_block_picture "$work/shot.png" 3 || fail "the client is not made of 3x3 blocks from its corner"
[ "$(pixel_at "$work/shot.png" 0 0)" = "rgb(21,22,24)" ] || fail "the logo's background is not in the corner"

xdotool key --window "$window" Escape 2>/dev/null || true
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
echo "scale 3: ok"
