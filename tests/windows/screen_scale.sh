# intro.exe with wine's display scale (LogPixels) set: with no size asked for, the
# window is 320x240 at 100% and 640x480 of 2x2 blocks at 150% and at 200%; --scale 1
# stays 320x240 physical pixels at 200%.
# Usage: screen_scale.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
start_xvfb 24

# LOGPIXELS CLIENT-SIZE BLOCK [OPTION...]
while read -r dots size block options; do
    # The session's server hands the value to each program that starts after it.
    "$wine_loader" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dots" /f >/dev/null 2>&1 ||
        fail "wine would not take LogPixels $dots"
    # The last case's stand-in wrote this; left there, the next check reads it while
    # this case's stand-in truncates and rewrites it.
    rm -f "$work/java-ran"
    # shellcheck disable=SC2086 # the options, or none
    start_intro $options
    window=$(find_window "$title") || fail "no window titled $title"
    wait_for_client "$size" "LogPixels $dots ${options:-(no options)}"
    convert "$work/screen.png" -crop "$size+$client_x+$client_y" +repage "$work/client.png"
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
