# Without java on PATH: the warning box, then the error box, each answered with
# Return; the exit code is the error box's result, 1.
. "$(dirname "$0")/lib.sh"
# The boxes are drawn by zenity, which must stay reachable; java must not.
mkdir -p "$work/bin"
ln -s "$(command -v zenity)" "$work/bin/zenity"
start_intro "$work/bin"
window=$(find_window "$title") || fail "no window"
xdotool key --window "$window" Escape 2>/dev/null || true

# SDL shows its box through zenity, or draws it itself when zenity does not answer;
# the server's window tree lists either by its caption.
box_id() {
    xwininfo -root -tree | awk -v name="\"$1\":" 'index($0, name) { print $1; exit }'
}
box_shown() {
    box=$(box_id "$1")
    [ -n "$box" ]
}
wait_box() {
    poll_within 10000 box_shown "$1" || fail "no box captioned $1"
}
answer_box() {
    xdotool windowfocus --sync "$box"
    xdotool key Return
}
wait_box 'Hmf.'
[ -z "$(box_id 'User Error. Bigtime.')" ] || fail "the error box came before the warning was answered"
# The intro waits on the box: its window must be gone by now, not at its exit.
[ -z "$(box_id 'CRACKED BY VARDELUNE - AGAIN!')" ] || fail "the intro's window was still there when the box showed"
answer_box
wait_box 'User Error. Bigtime.'
answer_box
end_within "$hang_ms"
[ "$exit_code" -eq 1 ] || fail "exit code $exit_code, expected 1 (OK pressed)"

cat >"$work/expected" <<'TEXT'
Hmf.
Hm. Windows noted an appareny lack for a java.exe.
In this case, if the demo doesn't start after pressing OK, you might want to install JRE. (Go to https://www.java.com/download/ to fetch a copy.)

--your friendly experts at Vardelune Labs
User Error. Bigtime.
Sorry, you probably don't have a JRE installed.
You might possibly need that for Java demos.

--your friendly experts at Vardelune Labs
TEXT
# The sound and box libraries may add lines of their own (no audio device here).
sed -n '/^Hmf\.$/,$p' "$work/stderr" | grep -vE '^(ALSA lib |Gtk-|$)' >"$work/boxes" || true
grep -vE '^$' "$work/expected" >"$work/expected-lines"
diff "$work/expected-lines" "$work/boxes" >&2 || fail "box texts differ"
echo "no java: ok"
