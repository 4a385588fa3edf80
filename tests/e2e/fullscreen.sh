# --fullscreen on a 1024x768 screen: the window covers it, the frame at scale 3 in
# the middle (960x720 from 32, 24) with black around; Esc ends it.
. "$(dirname "$0")/lib.sh"
tool=$2
make_stub_java
start_intro "$work/bin:/usr/bin:/bin" --fullscreen
window=$(find_window "$title") || fail "no window"
# The music starts only once the pictures and the sound are ready: wait for the
# opening's background rather than guess when it shows.
wait_for_pixel "$window" 0x151618 10000 || fail "the opening's background never showed (last $stored)"
geometry=$(xwininfo -id "$window")
grep -q 'Width: 1024$' <<<"$geometry" || fail "the window is not as wide as the screen"
grep -q 'Height: 768$' <<<"$geometry" || fail "the window is not as high as the screen"
import -window root "$work/screen.png"
convert "$work/screen.png" -crop 960x720+32+24 +repage "$work/picture.png"
is_block_picture "$work/picture.png" 3 || fail "the middle 960x720 is not made of 3x3 blocks"
# The logo's background fills the picture's corners; just outside them is black.
black="rgb(0,0,0)"
background="rgb(21,22,24)"
[ "$(pixel_at "$work/screen.png" 32 24)" = "$background" ] || fail "the picture does not start at 32, 24"
[ "$(pixel_at "$work/screen.png" 991 743)" = "$background" ] || fail "the picture does not end at 991, 743"
[ "$(pixel_at "$work/screen.png" 31 24)" = "$black" ] || fail "no black left of the picture"
[ "$(pixel_at "$work/screen.png" 32 23)" = "$black" ] || fail "no black above the picture"
[ "$(pixel_at "$work/screen.png" 992 743)" = "$black" ] || fail "no black right of the picture"
[ "$(pixel_at "$work/screen.png" 991 744)" = "$black" ] || fail "no black below the picture"
for border in 32x768+0+0 32x768+992+0 1024x24+0+0 1024x24+0+744; do
    [ "$(convert "$work/screen.png" -crop "$border" +repage -format %k info:)" = 1 ] ||
        fail "the border $border is not of one colour"
done

xdotool key --window "$window" Escape 2>/dev/null || true
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
echo "full screen: ok"
