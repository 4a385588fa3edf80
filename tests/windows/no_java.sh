# Without a java.exe: the warning box, then the error box; each is dismissed with
# Return and the exit code is the error box's answer, 1.
# Usage: no_java.sh INTRO.exe
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/intro.exe"
open_intro 24
# Esc to the running loop, once its frames show.
wait_for_opening
press_escape "$window"
warning=$(find_window '^Hmf\.$') || fail "no warning box"
xdotool key --window "$warning" Return
error=$(find_window '^User Error\. Bigtime\.$') || fail "no error box after the warning"
xdotool key --window "$error" Return
end_within 10
[ "$exit_code" -eq 1 ] || fail "exit code $exit_code, expected 1 (the error box's OK)"
echo "no java: ok"
