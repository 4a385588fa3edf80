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
black="rgb(0,0,0)"
# shows_scaled_picture FILE: black just outside the 960x720 rectangle at 32, 24, no
# black at its corners, and 3x3 blocks inside it. wine draws the window before it
# takes the whole screen, so screenshots are taken until one shows the full screen.
shows_scaled_picture() {
    local x y
    for x in 32 991; do
        for y in 24 743; do
            [ "$(pixel_at "$1" "$x" "$y")" != "$black" ] || return 1
        done
    done
    [ "$(pixel_at "$1" 31 24)" = "$black" ] && [ "$(pixel_at "$1" 32 23)" = "$black" ] &&
        [ "$(pixel_at "$1" 992 743)" = "$black" ] && [ "$(pixel_at "$1" 991 744)" = "$black" ] || return 1
    convert "$1" -crop 960x720+32+24 +repage "$work/picture.png"
    is_block_picture "$work/picture.png" 3
}
shown=
for _ in $(seq "$(stretched 40)"); do
    import -window root "$work/screen.png"
    shows_scaled_picture "$work/screen.png" && { shown=1; break; }
    sleep 0.3
done
if [ -z "$shown" ]; then
    cp "$work/screen.png" "${TMPDIR:-/tmp}/fullscreen_scaled-last.png"
    fail "no screenshot showed the frame at scale 3 from 32, 24 with black around it" \
        "(last one: ${TMPDIR:-/tmp}/fullscreen_scaled-last.png)"
fi

press_escape "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
wait_for_file "$work/java-ran"
echo "full screen at scale 3: ok"
