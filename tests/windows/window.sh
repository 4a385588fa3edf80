# The window on a screen of depth $1: found by its title, outer corner where a centred
# client-sized area would start, a 320x240 client area showing the opening's logo
# background in this depth's format, no fmod.dll (silent); then Esc ends it and the
# stand-in java.exe in the current folder is started with demoplayer.
# At depth 24 the window's icon is the logo of the program's resources, the same
# pictures as the Linux menu icons in ICONS (hicolor/).
# Usage: window.sh DEPTH INTRO.exe JAVA.exe X_WINDOW_TOOL ICONS
. "$(dirname "$0")/lib.sh"
depth=$1
take_programs "$2" "$3"
tool=$4
icons=$5
open_intro "$depth"
geometry=$(xwininfo -id "$window")
grep -q 'Absolute upper-left X:  352$' <<<"$geometry" || fail "not centred horizontally: $geometry"
grep -q 'Absolute upper-left Y:  264$' <<<"$geometry" || fail "not centred vertically: $geometry"

# From 765 ms to 2530 ms after the music starts the logo's background, 0x151618,
# shows as it is. Wine takes its time to start the program and the music, so the
# picture is looked at for up to 6 s (stretched) after the window appeared.
expected=$(background_stored_at "$depth") || fail "no expectation for depth $depth"
stores_background() {
    stored=$("$tool" pixels "$window")
    [ "$stored" = "$expected" ]
}
poll_within $((6000 * slowdown)) stores_background ||
    fail "most common stored pixel at depth $depth is $stored, expected $expected"
if [ "$depth" = 24 ]; then
    # The client area: where that colour is, just inside the window's frame.
    shows_opening || fail "client area ${client_width}x${client_height}, expected 320x240"
    [ "$client_x" -ge 352 ] && [ "$client_x" -le 362 ] && [ "$client_y" -ge 264 ] && [ "$client_y" -le 304 ] ||
        fail "client area at $client_x,$client_y, not just inside the frame at 352,264"
    for size in 16 32; do
        window_icon_is "$window" "$size" "$icons/${size}x$size/apps/cracked-by-vardelune.png" ||
            fail "the window's ${size}x$size icon is not the logo (icons: ${window_icons:-none})"
    done
fi

escape_starts_demo
echo "window at depth $depth: ok"
