# The windowed intro on a desktop with a window manager (openbox), tried as a user
# would: it asks to be kept above others (_NET_WM_STATE_ABOVE) and a window opened
# after it stays behind it; dragged to a new place clear of the old one, it draws its
# whole picture there on the next frames. Esc still ends it.
# Usage: desktop.sh INTRO.exe JAVA.exe X_WINDOW_TOOL
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
tool=$3
start_xvfb 24
start_window_manager
start_intro
window=$(find_window "$title") || fail "no window titled $title"

# client_shot NAME: the screen where the intro's client area is now: wine draws the
# caption and frame inside its X window, the same width on the left, right and bottom.
client_shot() {
    local X Y WIDTH HEIGHT SCREEN WINDOW side
    eval "$(xdotool getwindowgeometry --shell "$window")"
    side=$(((WIDTH - 320) / 2))
    X=$((X + side))
    Y=$((Y + HEIGHT - 240 - side))
    import -window root -crop "320x240+$X+$Y" +repage "$work/$1.png"
    echo "$X $Y"
}
# shows_picture NAME: the client area in more than one colour and without the other
# window's red.
shows_picture() {
    [ "$(convert "$work/$1.png" -format %k info:)" -gt 1 ] || return 1
    [ "$(convert "$work/$1.png" -fill black +opaque red -fill white -opaque red -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info:)" -eq 0 ]
}
shot_shows_picture() {
    client_shot "$1" >/dev/null
    shows_picture "$1"
}
wait_for_picture() {
    poll_within $((9000 * slowdown)) shot_shows_picture "$1" && return 0
    cp "$work/$1.png" "${TMPDIR:-/tmp}/desktop-$1.png"
    fail "$2 (last: ${TMPDIR:-/tmp}/desktop-$1.png)"
}

# Kept above: the window manager is asked, and a red window opened later over the
# same place stays behind.
is_kept_above() {
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_ABOVE* ]]
}
poll_within 10000 is_kept_above || fail "not kept above others: $state"
wait_for_picture before "no picture in the client area"
convert -size 500x400 xc:red "$work/red.png"
display -title other -geometry +260+180 "$work/red.png" &
other=$!
other_window=$(find_window '^other$') || fail "the other window did not open"
# Once the window manager has stacked it, the intro must still show its picture.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g'; }
is_stacked() { [[ " $(stacking) " == *" $(printf '0x%x' "$other_window") "* ]]; }
poll_within 10000 is_stacked || fail "the window manager never stacked the other window: $(stacking)"
wait_for_picture above "the window opened later covers the intro's"
kill "$other" 2>/dev/null || true

# Moved to the far corner of the screen, clear of the old client area, and once wine
# has put back what the window held, painted black there: whatever shows from then on,
# the intro drew at its new place (a frame drawn where the window was reaches none of it).
read -r old_x old_y < <(client_shot before-move)
eval "$(xdotool getwindowgeometry --shell "$window")"
new_x=0 new_y=0
[ "$old_x" -ge $(((1024 - 320) / 2)) ] || new_x=$((1024 - WIDTH))
[ "$old_y" -ge $(((768 - 240) / 2)) ] || new_y=$((768 - HEIGHT))
xdotool windowmove --sync "$window" "$new_x" "$new_y"
read -r x y < <(client_shot moved)
[ $((x + 320)) -le "$old_x" ] || [ "$x" -ge $((old_x + 320)) ] || [ $((y + 240)) -le "$old_y" ] ||
    [ "$y" -ge $((old_y + 240)) ] || fail "the client area at $x,$y still overlaps its old place $old_x,$old_y"
wait_for_picture moved "nothing shows at the new place $x,$y"
# The window and the X windows wine keeps inside it (its client area may be one).
for painted in "$window" $(xwininfo -tree -id "$window" | awk '$1 ~ /^0x/ { print $1 }'); do
    "$tool" paint "$painted"
done
# The whole client area drawn: no row and no column of it still all black (the
# frames have at most scattered black pixels).
fraction_not_black() {
    convert "$work/moved.png" -fill white +opaque black -colorspace gray -scale "$1!" -format '%[fx:minima]' info:
}
whole_area_drawn() {
    client_shot moved >/dev/null
    rows=$(fraction_not_black 1x240)
    columns=$(fraction_not_black 320x1)
    awk -v r="$rows" -v c="$columns" 'BEGIN { exit !(r > 0 && c > 0) }'
}
if ! poll_within $((9000 * slowdown)) whole_area_drawn; then
    cp "$work/moved.png" "${TMPDIR:-/tmp}/desktop-moved.png"
    fail "the client area at the new place $x,$y is not drawn whole: a row or column stays black (last: ${TMPDIR:-/tmp}/desktop-moved.png)"
fi
# Drawn there frame after frame.
# pictures_differ A B: true when they differ; compare failing fails the test.
pictures_differ() {
    local status=0 count
    count=$(compare -metric AE "$1" "$2" null: 2>&1) || status=$?
    [ "$status" -le 1 ] || fail "compare failed on $1 and $2: $count"
    [ "$count" != 0 ]
}
differs_from_moved() {
    client_shot moved-later >/dev/null
    pictures_differ "$work/moved.png" "$work/moved-later.png"
}
poll_within $((3000 * slowdown)) differs_from_moved || fail "the picture at the new place does not change"

escape_starts_demo
echo "on a desktop: kept above, moved: ok"
