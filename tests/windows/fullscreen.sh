# The presenter's full-screen path on wine's DirectDraw under Xvfb, where every mode
# change fails: 16 bits assumed, a flip chain of the desktop's size, and the
# conversion stops at the frame's end (the probe's frame ends at an unreadable page).
# Usage: fullscreen.sh FULLSCREEN_PROBE.exe
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/probe.exe"
start_xvfb 24
output=$(cd "$work" && timeout 60 "$wine_loader" probe.exe 2>&1) || fail "the probe failed: $output"
grep -q '^depth 16 back buffer 1024x768 first pixel 0x11AA' <<<"$output" || fail "unexpected: $output"
grep -q '^ok' <<<"$output" || fail "the probe did not finish: $output"
echo "full screen, every mode refused: ok"
