# The window on a screen of depth $2 ($3: x_window_tool): title, class, size, place, the opening's
# colours as this depth shows them, then Esc ends it and the demo is started.
. "$(dirname "$0")/lib.sh"
depth=$2
tool=$3
make_stub_java
# Every window shown on the screen from now on (no window manager: the root's children).
xev -root -event substructure >"$work/root-events" 2>/dev/null &
root_events=$!
start_intro "$work/bin:/usr/bin:/bin"
window=$(find_window "$title") || fail "no window titled CRACKED BY VARDELUNE - AGAIN!"
# The search finds the window by its title, which can be set a moment before its class
# and its topmost state: both must follow (the deadline, stretched under emulation,
# is there to catch their never coming).
has_our_class() { xprop -id "$window" WM_CLASS | grep -q '"havetokeepthefuckyou", "havetokeepthefuckyou"'; }
is_on_top() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
marked_ours() { has_our_class && is_on_top; }
poll_within $((5000 * slowdown)) marked_ours || true
has_our_class || fail "wrong WM_CLASS: $(xprop -id "$window" WM_CLASS)"
is_on_top || fail "not kept on top"
geometry=$(xwininfo -id "$window")
grep -q 'Width: 320$' <<<"$geometry" || fail "client width is not 320"
grep -q 'Height: 240$' <<<"$geometry" || fail "client height is not 240"
# No window manager frame here, so the client area is where the outer corner goes.
grep -q 'Absolute upper-left X:  352$' <<<"$geometry" || fail "not centred horizontally"
grep -q 'Absolute upper-left Y:  264$' <<<"$geometry" || fail "not centred vertically"

# From 765 ms to 2530 ms after the music starts the logo's background, 0x151618,
# shows as it is; its value in the server's memory is that colour converted to the
# screen's depth. The music starts only once the pictures and the sound are ready, so
# the test waits for that moment instead of guessing when it comes.
# At depth 8, a palette, the frames are not converted, so nothing is drawn; the intro
# runs all the same.
expected=
[ "$depth" = 8 ] || expected=$(background_stored_at "$depth") || fail "no expectation for depth $depth"
if [ -n "$expected" ]; then
    wait_for_pixel "$window" "$expected" 10000 || fail "the most common stored pixel at depth $depth never was $expected (last $stored)"
    import -window "$window" "$work/shot.png"
    colours=$(convert "$work/shot.png" -depth 8 -format %c histogram:info:- | sort -rn)
    [ "$(wc -l <<<"$colours")" -ge 2 ] || fail "the opening shows a single colour: $colours"
    # Each line is "COUNT: (R,G,B) #RRGGBB NAME"; ImageMagick names pure black "black" (or
    # "gray(0)" in a grey picture), never "srgb(0,0,0)", so the hexadecimal field is read.
    grep -qE ' #000000(FF)? ' <<<"$(head -1 <<<"$colours")" && fail "the opening is mostly black: $colours"
else
    sleep 1
    kill -0 "$intro_pid" 2>/dev/null || fail "the intro ended by itself"
fi

# The window that appears is the one that stays: by the first frames any renderer that
# needed a window of its own kind has its window (a watcher late to connect sees fewer).
shown=$(grep -c '^MapNotify' "$work/root-events" || true)
[ "$shown" -le 1 ] || fail "a window was shown $shown times: the first one replaced after it appeared"
kill "$root_events" 2>/dev/null || true

xdotool key --window "$window" Escape 2>/dev/null || true
end_within "$hang_ms"
[ "$exit_code" -eq "$demo_started" ] || fail "exit code $exit_code, expected $demo_started"
wait_for_demo
[ "$(cat "$work/java-ran" 2>/dev/null)" = "$work demoplayer" ] || fail "java was not started with demoplayer in $work"
echo "window at depth $depth: ok"
