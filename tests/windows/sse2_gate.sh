# The 32-bit intro on a processor without SSE2 (intro_without_sse2.exe: intro.exe with a
# stand-in for the processor query that says so): the error box and nothing of the
# intro, no window of its size and no demo started; OK on the box ends it with exit code 1.
# Usage: sse2_gate.sh INTRO_WITHOUT_SSE2.exe JAVA.exe
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/error_box.sh"
cp "$1" "$work/intro.exe"
cp "$2" "$work/java.exe"
start_xvfb 24
start_intro
box=$(find_box "$(stretched 40)") || fail "no error box"
sleep 0.5
visible=$({ xdotool search --onlyvisible --name "$title" 2>/dev/null || true; } | wc -l)
[ "$visible" -eq 1 ] || fail "$visible windows titled $title: the intro ran beside the box"
press_return_on_box "$box"
[ "$exit_code" -eq 1 ] || fail "exit code $exit_code, expected 1"
[ ! -e "$work/java-ran" ] || fail "the demo was started"
echo "no SSE2: the box, then exit code 1"
