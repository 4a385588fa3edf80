#!/usr/bin/env bash
# Makes 32-bit Windows programs runnable here, for the i686 build's tests: the
# 32-bit wine (wine32:i386), and, where this kernel runs no 32-bit programs itself,
# user-mode emulation of them: qemu-user-static from the suite's backports, the
# binfmt_misc file system mounted and i386 ELF files registered to qemu. Each step
# is taken only when it is missing; one line says what was done. Run by
# tools/install-deps.sh for the test group; the README says how to undo it.
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# shellcheck source=apt-archive.sh
source tools/setup/apt-archive.sh
# shellcheck source=binfmt.sh
source tools/setup/binfmt.sh
# shellcheck source=install-log.sh
source tools/setup/install-log.sh

registration=$binfmt/qemu-i386
qemu=/usr/bin/qemu-i386-static
codename=$(debian_codename)
backports_entry=/etc/apt/sources.list.d/intro-backports.sources
apt_get=(logged env DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 -y)
done_steps=()

installed_version() {
    dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null | sed -n 's/^install ok installed //p'
}

# The smallest i386 Linux program: exit(0) through int 0x80. Where it runs, the
# kernel (or an emulator already registered) runs 32-bit programs.
runs_i386() {
    local probe status=0
    probe=$(mktemp "${TMPDIR:-/tmp}/intro-i386-probe.XXXXXX")
    printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0\2\0\3\0\1\0\0\0\124\200\4\010\064\0\0\0' >"$probe"
    printf '\0\0\0\0\0\0\0\0\064\0\040\0\1\0\0\0\0\0\0\0' >>"$probe"
    printf '\1\0\0\0\0\0\0\0\0\200\4\010\0\200\4\010\135\0\0\0\135\0\0\0\5\0\0\0\0\020\0\0' >>"$probe"
    printf '\270\1\0\0\0\061\333\315\200' >>"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    return $status
}

# qemu before 8 ignores MAP_FIXED_NOREPLACE, and the 32-bit wine then fails at start
# ("failed to map the shared user data"): Debian 12's own 7.2 is too old.
qemu_is_new_enough() {
    local version
    version=$(installed_version qemu-user-static)
    [ -n "$version" ] && dpkg --compare-versions "$version" ge 1:8
}

# Emulation is needed where the kernel runs no 32-bit programs, or where the i386
# registration there is (it comes before the kernel's own loader) names a qemu too old.
emulate=0
if [ -e "$registration" ]; then
    emulate=1
elif ! runs_i386; then
    emulate=1
fi

need_update=0
packages=()
if [ $emulate = 1 ] && ! qemu_is_new_enough; then
    if [ ! -f "$backports_entry" ]; then
        debian_archive_entry deb "$codename-backports" | $sudo_cmd tee "$backports_entry" >/dev/null
        done_steps+=("added the $codename-backports apt entry")
    fi
    grep -q -- "$codename-backports" <<<"$(apt-cache policy qemu-user-static)" || need_update=1
fi
if ! grep -qx i386 <<<"$(dpkg --print-foreign-architectures)"; then
    $sudo_cmd dpkg --add-architecture i386
    done_steps+=("added the i386 architecture")
    need_update=1
fi
[ -n "$(installed_version wine32:i386)" ] || packages+=(wine32:i386)
if [ $need_update = 1 ]; then
    "${apt_get[@]}" update
fi
qemu_installed=0
if [ $emulate = 1 ] && ! qemu_is_new_enough; then
    "${apt_get[@]}" install --no-install-recommends -t "$codename-backports" qemu-user-static
    qemu_installed=1
    done_steps+=("installed qemu-user-static $(installed_version qemu-user-static) from $codename-backports")
fi
if [ ${#packages[@]} -gt 0 ]; then
    "${apt_get[@]}" install --no-install-recommends "${packages[@]}"
    done_steps+=("installed ${packages[*]}")
fi

if [ $emulate = 1 ]; then
    binfmt_mount
    binfmt_register qemu-i386 '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00' \
        '\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff' "$qemu" "$qemu_installed"
    runs_i386 || { echo "install-i386-wine.sh: 32-bit programs still do not run under $qemu" >&2; exit 1; }
fi

if [ ${#done_steps[@]} -gt 0 ]; then
    how="natively"
    [ $emulate = 0 ] || how="under user-mode emulation"
    joined=$(printf '%s, ' "${done_steps[@]}")
    echo "32-bit Windows tests ($how): ${joined%, }."
fi
