# intro.exe --fullscreen on wine's 1024x768 desktop, where no display mode can be set:
# the flip chain keeps the desktop's size and shows the frame at scale 3 from 32, 24
# with black around it; Esc ends it.
# Usage: fullscreen_scaled.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/intro.exe"
cp "$2" "$work/java.exe"
start_xvfb 24
start_intro --fullscreen
window=$(find_window "$title") || fail "no window titled $title"
background="rgb(21,22,24)"
black="rgb(0,0,0)"
shown=
for _ in $(seq 20); do
    import -window root "$work/screen.png"
    [ "$(pixel_at "$work/screen.png" 32 24)" = "$background" ] &&
        [ "$(pixel_at "$work/screen.png" 991 743)" = "$background" ] && { shown=1; break; }
    sleep 0.3
done
[ -n "$shown" ] || fail "the logo's background is not at 32, 24 and 991, 743"
[ "$(pixel_at "$work/screen.png" 31 24)" = "$black" ] || fail "no black left of the picture"
[ "$(pixel_at "$work/screen.png" 32 23)" = "$black" ] || fail "no black above the picture"
[ "$(pixel_at "$work/screen.png" 992 743)" = "$black" ] || fail "no black right of the picture"
[ "$(pixel_at "$work/screen.png" 991 744)" = "$black" ] || fail "no black below the picture"
convert "$work/screen.png" -crop 960x720+32+24 +repage "$work/picture.png"
is_block_picture "$work/picture.png" 3 || fail "the middle 960x720 is not made of 3x3 blocks"

press_escape "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
wait_for_file "$work/java-ran"
echo "full screen at scale 3: ok"
