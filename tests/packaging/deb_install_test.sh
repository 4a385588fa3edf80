#!/usr/bin/env bash
# The package as a user of a fresh Debian gets it: installed with apt into a clean
# minbase root of SUITE, this machine's release when not given
# (tests/packaging/clean-debian-root.sh), apt
# fetching its dependencies from the archive the machine uses. In that root the intro,
# started by its name on the PATH, opens its window on a virtual X server of this
# machine (the server's socket bound into the root), shows the opening, and Esc ends
# it with the demo started (a stand-in java on the PATH) and exit code 33; the
# capture tool writes the frame the build's writes; apt-get purge leaves none of the
# package's files behind.
# The frame is compared as pixels: the root's PNG compressor may be another version.
#   tests/packaging/deb_install_test.sh PACKAGE.deb BUILD_TREE [SUITE]
# Needs root (chroot, mounts).
. "$(dirname "$0")/lib.sh"
deb=$(readlink -f "$1")
build=$(readlink -f "$2")
suite=${3:-}
tool=$build/tests/e2e/x_window_tool
# shellcheck source=../../tools/cache/third-party-cache.sh
source "$project/tools/cache/third-party-cache.sh"
root=$work/root
mounts=()

# Mounts come off before anything is removed, and the removal stays on the root's
# own file system, so that nothing bound into it is ever touched.
clean_up() {
    [ -z "$intro_pid" ] || kill "$intro_pid" 2>/dev/null || true
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" || { echo "could not unmount ${mounts[$i]}; $work left in place" >&2; return; }
    done
    stop_xvfb
    rm -rf --one-file-system "$work"
}
trap clean_up EXIT
bind() {
    mkdir -p "$2"
    mount --bind "$1" "$2"
    mounts+=("$2")
}
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
        LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

bash "$project/tests/packaging/clean-debian-root.sh" "$root" $suite
suite=$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")
# apt's lists and downloads are kept between runs (apt checks each download against
# the signed lists itself), so that a warm run fetches only what changed.
apt_state=$(third_party_cache_root)/debian-root-apt-$suite-$(dpkg --print-architecture)
mkdir -p "$apt_state/lists/partial" "$apt_state/archives/partial"
bind "$apt_state/lists" "$root/var/lib/apt/lists"
bind "$apt_state/archives" "$root/var/cache/apt/archives"
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
cp "$deb" "$root/tmp/$package.deb"

# What the root holds before the package, to tell its files from what was there.
# apt's and dpkg's own records, logs and the test's scratch places change on any install.
root_listing() {
    (cd "$root" && find . -xdev | grep -Ev '^\./(var/lib/apt|var/cache|var/lib/dpkg|var/log|tmp|home/player|opt/stand-in)(/|$)' |
        LC_ALL=C sort)
}
root_listing >"$work/before"
exec {apt_lock}>"$apt_state.lock"
flock "$apt_lock"
in_root apt-get update -qq >"$work/apt" 2>&1 || fail "apt-get update in the clean root: $(cat "$work/apt")"
in_root apt-get install -y -qq --no-install-recommends "/tmp/$package.deb" >"$work/apt" 2>&1 ||
    fail "apt-get install ./$package.deb: $(cat "$work/apt")"
flock -u "$apt_lock"
in_root dpkg-query -W -f='${Status}' "$package" | grep -q 'install ok installed' || fail "$package is not installed"
version=$(dpkg-deb -f "$deb" Version)
in_root "$package" --version | grep -qx "CRACKED BY VARDELUNE - AGAIN! intro $version" ||
    fail "the installed intro's version is not $version: $(in_root "$package" --version)"

# The window on this machine's X server, the intro in the root.
start_xvfb 24
bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mkdir -p "$root/home/player"
stand_in_java "$root/opt/stand-in"
chroot "$root" /usr/bin/env -i PATH=/opt/stand-in:/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$DISPLAY" \
    HOME=/home/player /bin/sh -c "cd /home/player && exec $package" 2>"$work/stderr" &
intro_pid=$!
window=$(find_window_within 20 "$title") || fail "no window titled CRACKED BY VARDELUNE - AGAIN!"
# The logo's background, 0x151618, fills most of the window from 765 ms to 2530 ms.
poll_within 10000 stored_pixel_is "$window" 0x151618 ||
    fail "the opening's background never showed (most common pixel: $stored)"
xdotool key --window "$window" Escape 2>/dev/null || true
wait_for_exit "$intro_pid" 10000 || fail "the intro still runs 10 s after Esc"
intro_pid=
demo_started_in "$root/home/player" /home/player
echo "$suite: installed intro: window, opening, Esc, demo started, exit 33: ok"

# The installed capture tool renders as the build does.
in_root "$package-capture" frame --at 30000 --out /home/player/frame.raw || fail "the installed capture tool failed"
"$build/capture/intro-capture" frame --at 30000 --out "$work/frame.raw"
cmp -s "$root/home/player/frame.raw" "$work/frame.raw" || fail "the installed capture tool's frame differs from the build's"
echo "$suite: installed capture tool: frame equal to the build's: ok"

# Purged, nothing of the package stays; folders it shared with others may.
in_root dpkg-query -L "$package" >"$work/files"
exec {apt_lock}>"$apt_state.lock"
flock "$apt_lock"
in_root apt-get purge -y -qq "$package" >"$work/apt" 2>&1 || fail "apt-get purge: $(cat "$work/apt")"
left=()
while read -r path; do
    [ "$path" != /. ] || continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    grep -qxF ".$path" "$work/before" || left+=("$path")
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after apt-get purge: ${left[*]}"
# Nor anything its scripts made: with the libraries it pulled in gone as well, the
# root holds what it held before.
in_root apt-get autoremove --purge -y -qq >"$work/apt" 2>&1 || fail "apt-get autoremove --purge: $(cat "$work/apt")"
root_listing >"$work/after"
[ "$(comm -13 "$work/before" "$work/after")" = "" ] ||
    fail "new in the root after purge and autoremove: $(comm -13 "$work/before" "$work/after" | head -20 | tr '\n' ' ')"
flock -u "$apt_lock"
ls "$root/var/lib/dpkg/info/$package".* >/dev/null 2>&1 && fail "dpkg still keeps files of $package"
in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -qx 'install ok installed' && fail "$package is still installed"
echo "$suite: apt-get purge: nothing of $package left: ok"
