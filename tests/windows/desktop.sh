# The windowed intro on a desktop with a window manager (openbox), tried as a user
# would: it asks to be kept above others (_NET_WM_STATE_ABOVE) and a window opened
# after it stays behind it; dragged to a new place, it shows its picture there on the
# next frames. Esc still ends it.
# Usage: desktop.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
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

# Moved: the picture follows on the next frames.
xdotool windowmove --sync "$window" 60 50
read -r x y < <(client_shot moved)
[ "$x" -lt 200 ] && [ "$y" -lt 200 ] || fail "the window did not move: client area at $x,$y"
wait_for_picture moved "no picture at the new place $x,$y"
# Drawn there frame after frame, not only the old contents carried along.
differs_from_moved() {
    client_shot moved-later >/dev/null
    [ "$(compare -metric AE "$work/moved.png" "$work/moved-later.png" null: 2>&1 || true)" != 0 ]
}
poll_within $((3000 * slowdown)) differs_from_moved || fail "the picture at the new place does not change"

escape_starts_demo
echo "on a desktop: kept above, moved: ok"
