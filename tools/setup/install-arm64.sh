#!/usr/bin/env bash
# Makes the 64-bit ARM Linux build possible here, and its tests runnable: the arm64
# package architecture, Debian's cross compiler and the arm64 SDL2, libopenmpt, zlib and libdeflate
# beside the host's (multiarch), and, where this kernel runs no arm64 programs, qemu's
# user-mode emulation of them (qemu-user-static, Debian's own serves) registered through
# binfmt_misc. Each step is taken only when it is missing; one line says what was done.
# Run by tools/install-deps.sh for the test group; the README says how to undo it.
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# shellcheck source=binfmt.sh
source tools/setup/binfmt.sh
# shellcheck source=install-log.sh
source tools/setup/install-log.sh

qemu=/usr/bin/qemu-aarch64-static
apt_get=(logged env DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 -y)
done_steps=()

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The arm64 C library's loader is itself an arm64 program; it runs where the kernel,
# or an emulator registered with it, runs arm64 programs.
runs_arm64() {
    /usr/lib/aarch64-linux-gnu/ld-linux-aarch64.so.1 --version >/dev/null 2>&1
}

need_update=0
if ! grep -qx arm64 <<<"$(dpkg --print-foreign-architectures)"; then
    $sudo_cmd dpkg --add-architecture arm64
    done_steps+=("added the arm64 architecture")
    need_update=1
fi
packages=()
for package in g++-aarch64-linux-gnu libsdl2-dev:arm64 libopenmpt-dev:arm64 zlib1g-dev:arm64 libdeflate-dev:arm64; do
    is_installed "$package" || packages+=("$package")
done
if [ ${#packages[@]} -gt 0 ] && [ $need_update = 0 ]; then
    grep -q 'Candidate: [0-9]' <<<"$(apt-cache policy libsdl2-dev:arm64)" || need_update=1
fi
if [ $need_update = 1 ]; then
    "${apt_get[@]}" update
fi
if [ ${#packages[@]} -gt 0 ]; then
    "${apt_get[@]}" install --no-install-recommends "${packages[@]}"
    done_steps+=("installed ${packages[*]}")
fi

emulated=0
if ! runs_arm64 || [ -e "$binfmt/qemu-aarch64" ]; then
    emulated=1
    # tools/setup/install-i386-wine.sh may have installed a newer one from backports: any serves.
    qemu_installed=0
    if ! is_installed qemu-user-static; then
        "${apt_get[@]}" install --no-install-recommends qemu-user-static
        qemu_installed=1
        done_steps+=("installed qemu-user-static")
    fi
    binfmt_mount
    binfmt_register qemu-aarch64 '\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00' \
        '\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff' "$qemu" "$qemu_installed"
    runs_arm64 || { echo "install-arm64.sh: arm64 programs still do not run under $qemu" >&2; exit 1; }
fi

if [ ${#done_steps[@]} -gt 0 ]; then
    how="natively"
    [ $emulated = 0 ] || how="under user-mode emulation"
    joined=$(printf '%s, ' "${done_steps[@]}")
    echo "64-bit ARM build and tests ($how): ${joined%, }."
fi
