# intro.exe --fullscreen on wine's 1024x768 desktop, where no display mode can be set:
# the flip chain keeps the desktop's size and shows the frame at scale 3 from 32, 24
# with black around it; Esc ends it.
# Usage: fullscreen_scaled.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
open_intro 24 --fullscreen
black="rgb(0,0,0)"
# shows_scaled_picture: black just outside the 960x720 rectangle at 32, 24, no black
# at its corners, and 3x3 blocks inside it. wine draws the window before it takes the
# whole screen, so screenshots are taken until one shows the full screen.
shows_scaled_picture() {
    local x y screen=$work/screen.png
    import -window root "$screen"
    for x in 32 991; do
        for y in 24 743; do
            [ "$(pixel_at "$screen" "$x" "$y")" != "$black" ] || return 1
        done
    done
    [ "$(pixel_at "$screen" 31 24)" = "$black" ] && [ "$(pixel_at "$screen" 32 23)" = "$black" ] &&
        [ "$(pixel_at "$screen" 992 743)" = "$black" ] && [ "$(pixel_at "$screen" 991 744)" = "$black" ] || return 1
    convert "$screen" -crop 960x720+32+24 +repage "$work/picture.png"
    is_block_picture "$work/picture.png" 3
}
if ! poll_within $((12000 * slowdown)) shows_scaled_picture; then
    cp "$work/screen.png" "${TMPDIR:-/tmp}/fullscreen_scaled-last.png"
    fail "no screenshot showed the frame at scale 3 from 32, 24 with black around it" \
        "(last one: ${TMPDIR:-/tmp}/fullscreen_scaled-last.png)"
fi

escape_starts_demo
echo "full screen at scale 3: ok"
