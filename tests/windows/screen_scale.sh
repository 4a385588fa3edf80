# intro.exe with wine's display scale (LogPixels) set: with no size asked for, the
# window is 320x240 at 100% and 640x480 of 2x2 blocks at 150% and at 200%; --scale 1
# stays 320x240 physical pixels at 200%.
# Usage: screen_scale.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
start_xvfb 24

# The client area is where the logo's background is, looked at for up to 6 s
# (stretched) while wine starts the music; sets width, height, x and y.
shows_client_of() {
    import -window root "$work/shot.png"
    read -r width height x y < <(convert "$work/shot.png" -fill black +opaque "#151618" -trim \
        -format '%w %h %X %Y\n' info: 2>/dev/null)
    [ "${width}x$height" = "$1" ]
}

# LOGPIXELS CLIENT-SIZE BLOCK [OPTION...]
while read -r dots size block options; do
    # The session's server hands the value to each program that starts after it.
    "$wine_loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dots" /f >/dev/null 2>&1 ||
        fail "wine would not take LogPixels $dots"
    # shellcheck disable=SC2086 # the options, or none
    start_intro $options
    window=$(find_window "$title") || fail "no window titled $title"
    poll_within $((6000 * slowdown)) shows_client_of "$size" ||
        fail "LogPixels $dots ${options:-(no options)}: no $size client area showing the logo's background" \
            "(last: ${width:-}x${height:-})"
    convert "$work/shot.png" -crop "$size+$x+$y" +repage "$work/client.png"
    is_block_picture "$work/client.png" "$block" ||
        fail "LogPixels $dots ${options:-(no options)}: the client area is not made of ${block}x$block blocks"
    escape_starts_demo
    echo "LogPixels $dots ${options:-(no options)}: $size of ${block}x$block blocks"
done <<'CASES'
96 320x240 1
144 640x480 2
192 640x480 2
192 320x240 1 --scale 1
CASES
