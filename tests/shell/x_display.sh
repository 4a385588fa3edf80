# Finding windows and reading screenshots on an X display, for the Linux and the
# Windows end-to-end scripts. Sourced after the caller has set $work, its scratch folder.

# find_window_within SECONDS NAME-REGEX: the id of the first window so named. A search
# dies with an X error when a window goes away while it walks the tree (as one does
# when the intro closes and a message box opens), so it is tried again until the time
# is up (poll_within: tests/shell/waits.sh).
find_window_within() {
    poll_within $(($1 * 1000)) window_named "$2" && echo "$found_window"
}

# window_named NAME-REGEX: whether a window so named is shown; sets found_window. Only
# a shown one: a window not yet shown may still be replaced by another of the same name
# (SDL does so when a renderer needs a window of its own kind).
window_named() {
    found_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$found_window" ]
}

# stored_pixel_is WINDOW VALUE: whether the window's most common pixel, as the server
# stores it ($tool pixels: x_window_tool), is VALUE. Sets stored.
stored_pixel_is() {
    stored=$("$tool" pixels "$1") || stored=
    [ "$stored" = "$2" ]
}

# is_block_picture FILE SCALE: true when FILE is made of uniform SCALE x SCALE blocks
# that start at its top-left corner (shrinking by sampling and growing back changes
# no pixel) and shows more than one colour.
is_block_picture() {
    local width height
    read -r width height < <(convert "$1" -format '%w %h' info:)
    convert "$1" -sample "$((width / $2))x$((height / $2))!" -sample "${width}x${height}!" "$work/regrown.png"
    [ "$(compare -metric AE "$1" "$work/regrown.png" null: 2>&1)" = 0 ] || return 1
    [ "$(convert "$1" -format %k info:)" -gt 1 ]
}

# background_stored_at DEPTH: the opening's logo background, 0x151618, as an X server of
# that depth stores it (x_window_tool pixels prints it so); fails for a depth without
# one. At 30 bits the renderer that shows the frames scales each channel from 8 bits
# to 10 with rounding.
background_stored_at() {
    local r=0x15 g=0x16 b=0x18
    ten() { echo $((($1 * 1023 + 127) / 255)); }
    case $1 in
        24) printf '0x%06x\n' $(((r << 16) | (g << 8) | b)) ;;
        16) printf '0x%06x\n' $((((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))) ;;
        15) printf '0x%06x\n' $((((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))) ;;
        30) printf '0x%06x\n' $((($(ten $r) << 20) | ($(ten $g) << 10) | $(ten $b))) ;;
        *) return 1 ;;
    esac
}

# pixel_at FILE X Y: the colour there as rgb(R,G,B) with 8-bit channels.
pixel_at() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info: | sed 's/^srgb/rgb/'
}
