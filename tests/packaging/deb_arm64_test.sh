#!/usr/bin/env bash
# The arm64 package beside this machine's: the same fields but the architecture, the
# same dependencies by name, the same files, programs for 64-bit ARM; and its intro,
# started from the unpacked package under qemu's aarch64 user-mode emulation (the arm64
# libraries from the multiarch install), opens its window on a virtual X server, shows
# the opening, and Esc ends it with the demo started (a stand-in java) and exit code 33.
# Deadlines are stretched INTRO_EMULATION_SLOWDOWN times (default 4).
#   tests/packaging/deb_arm64_test.sh ARM64.deb HOST.deb X_WINDOW_TOOL
# X_WINDOW_TOOL: tests/e2e/x_window_tool of the Linux build beside this one, which runs here.
. "$(dirname "$0")/lib.sh"
arm64_deb=$(readlink -f "$1")
host_deb=$(readlink -f "$2")
tool=$3
[ -x "$tool" ] || fail "no $tool: build the Linux build beside this one first"
slowdown=${INTRO_EMULATION_SLOWDOWN:-4}
trap '[ -z "$intro_pid" ] || kill "$intro_pid" 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT

field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$arm64_deb" Architecture)" = arm64 ] || fail "Architecture is $(field "$arm64_deb" Architecture), not arm64"
for name in Package Version Section Priority Maintainer Suggests Homepage Description; do
    [ "$(field "$arm64_deb" $name)" = "$(field "$host_deb" $name)" ] || fail "$name differs from the $(field "$host_deb" Architecture) package's"
done
# Versions may differ between architectures' libraries; the libraries may not.
depends_names() { field "$1" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep . | LC_ALL=C sort -u; }
[ "$(depends_names "$arm64_deb")" = "$(depends_names "$host_deb")" ] ||
    fail "depends on $(depends_names "$arm64_deb" | tr '\n' ' ')instead of $(depends_names "$host_deb" | tr '\n' ' ')"
listing() { dpkg-deb -c "$1" | awk '{print $6}' | LC_ALL=C sort; }
[ "$(listing "$arm64_deb")" = "$(listing "$host_deb")" ] || fail "the files differ from the other package's: $(diff <(listing "$host_deb") <(listing "$arm64_deb") | grep '^[<>]' | tr '\n' ' ')"
tree=$work/tree
dpkg-deb -x "$arm64_deb" "$tree"
for program in usr/games/$package usr/bin/$package-capture; do
    LC_ALL=C readelf -h "$tree/$program" | grep -q 'Machine:.*AArch64' || fail "$program is not a 64-bit ARM program"
done
echo "arm64 package: fields, dependencies, files, programs: ok"

qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64) || fail "no qemu-aarch64 (package qemu-user-static)"
start_xvfb 24
mkdir -p "$work/player"
stand_in_java "$work/bin"
(cd "$work/player" && PATH="$work/bin:/usr/bin:/bin" exec "$qemu" "$tree/usr/games/$package") 2>"$work/stderr" &
intro_pid=$!
window=$(find_window_within $((10 * slowdown)) "$title") || fail "no window titled CRACKED BY VARDELUNE - AGAIN!"
# The logo's background, 0x151618, fills most of the window from 765 ms to 2530 ms.
poll_within $((10000 * slowdown)) stored_pixel_is "$window" 0x151618 ||
    fail "the opening's background never showed (most common pixel: $stored)"
xdotool key --window "$window" Escape 2>/dev/null || true
wait_for_exit "$intro_pid" $((10000 * slowdown)) || fail "the intro still runs $((10 * slowdown)) s after Esc"
intro_pid=
demo_started_in "$work/player" "$work/player"
echo "arm64 intro under qemu-aarch64: window, opening, Esc, demo started, exit 33: ok"
