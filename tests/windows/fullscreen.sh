# The presenter's full-screen path on wine's DirectDraw under Xvfb, where every mode
# change fails: the desktop's depth kept, a flip chain of the desktop's size showing
# the frame at scale 3 from 32, 24 with black around it, and the conversion never
# reads past the frame (the probe's frame ends at an unreadable page).
# Usage: fullscreen.sh FULLSCREEN_PROBE.exe
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/probe.exe"
start_xvfb 24
# Into a file, not a pipe: the wine session's background programs inherit the probe's
# standard error and would hold a pipe open after the probe has ended.
(cd "$work" && timeout "$(stretched 60)" "$wine_loader" probe.exe) >"$work/probe.txt" 2>&1 || fail "the probe failed: $(cat "$work/probe.txt")"
output=$(cat "$work/probe.txt")
grep -q '^depth 32 back buffer 1024x768 first pixel 0x0 scale 3 picture at 32,24 0x123456' <<<"$output" || fail "unexpected: $output"
grep -q '^ok' <<<"$output" || fail "the probe did not finish: $output"
echo "full screen, every mode refused: ok"
