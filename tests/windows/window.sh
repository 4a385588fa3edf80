# The window on a screen of depth $1: found by its title, outer corner where a centred
# client-sized area would start, a 320x240 client area showing the opening's logo
# background in this depth's format, no fmod.dll (silent); then Esc ends it and the
# stand-in java.exe in the current folder is started with demoplayer.
# Usage: window.sh DEPTH INTRO.exe JAVA.exe X_WINDOW_TOOL
. "$(dirname "$0")/lib.sh"
depth=$1
cp "$2" "$work/intro.exe"
cp "$3" "$work/java.exe"
tool=$4
start_xvfb "$depth"
start_intro
window=$(find_window "$title") || fail "no window titled $title"
geometry=$(xwininfo -id "$window")
grep -q 'Absolute upper-left X:  352$' <<<"$geometry" || fail "not centred horizontally: $geometry"
grep -q 'Absolute upper-left Y:  264$' <<<"$geometry" || fail "not centred vertically: $geometry"

# From 765 ms to 2530 ms after the music starts the logo's background, 0x151618,
# shows as it is. Wine takes its time to start the program and the music, so the
# picture is looked at every 0.3 s for up to 6 s (stretched) after the window appeared.
r=0x15 g=0x16 b=0x18
case $depth in
    24) expected=$(printf '0x%06x' $(((r << 16) | (g << 8) | b))) ;;
    16) expected=$(printf '0x%06x' $((((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)))) ;;
    15) expected=$(printf '0x%06x' $((((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)))) ;;
    *) fail "no expectation for depth $depth" ;;
esac
stored=
for _ in $(seq "$(stretched 20)"); do
    stored=$("$tool" pixels "$window")
    [ "$stored" = "$expected" ] && break
    sleep 0.3
done
[ "$stored" = "$expected" ] || fail "most common stored pixel at depth $depth is $stored, expected $expected"
if [ "$depth" = 24 ]; then
    # The client area: where that colour is, just inside the window's frame.
    import -window root "$work/shot.png"
    read -r width height x y < <(convert "$work/shot.png" -fill black +opaque "#151618" -trim \
        -format '%w %h %X %Y\n' info: 2>/dev/null)
    [ "$width $height" = "320 240" ] || fail "client area ${width}x${height}, expected 320x240"
    [ "$x" -ge 352 ] && [ "$x" -le 362 ] && [ "$y" -ge 264 ] && [ "$y" -le 304 ] ||
        fail "client area at $x,$y, not just inside the frame at 352,264"
fi

press_escape "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32 (demo started)"
wait_for_file "$work/java-ran"
grep -q ' demoplayer$' "$work/java-ran" || fail "java.exe was not started with demoplayer"
echo "window at depth $depth: ok"
