# intro.exe --scale 3 on a 1024x768 screen: a 960x720 client area made of 3x3 blocks
# from its corner, Esc ends it; --scale 9 exits with 2 (that it opens no window first
# is RunIntro.OptionsThatEndTheRunOpenNoWindow's).
# Usage: scaled.sh INTRO.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
take_programs "$1" "$2"
start_xvfb 24

code=0
(cd "$work" && exec "$wine_loader" intro.exe --scale 9) >"$work/refused" 2>&1 || code=$?
[ "$code" -eq 2 ] || fail "--scale 9 exited with $code, expected 2"
grep -q "^intro: --scale '9' is not a whole number from 1 to 8" "$work/refused" || fail "no reason given for --scale 9"

start_intro --scale 3
window=$(find_window "$title") || fail "no window titled $title"
wait_for_client 960x720
convert "$work/screen.png" -crop "960x720+$client_x+$client_y" +repage "$work/client.png"
is_block_picture "$work/client.png" 3 || fail "the client area is not made of 3x3 blocks from its corner"

escape_starts_demo
echo "scale 3: ok"
