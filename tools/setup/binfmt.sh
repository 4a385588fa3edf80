# Sourced by the install scripts that let this machine run another processor's Linux
# programs under qemu's user-mode emulation: the binfmt_misc file system and one
# registration per architecture. Each step is taken only when missing, and appends
# what it did to the caller's done_steps array. Needs $sudo_cmd (empty as root).

binfmt=/proc/sys/fs/binfmt_misc

binfmt_mount() {
    if ! mountpoint -q "$binfmt"; then
        $sudo_cmd mount -t binfmt_misc binfmt_misc "$binfmt"
        done_steps+=("mounted binfmt_misc")
    fi
}

# binfmt_register NAME MAGIC MASK INTERPRETER [RENEW]: ELF files matching MAGIC under
# MASK run through INTERPRETER. The F flag opens the interpreter now, so a registration
# outlives an upgrade of the file: with RENEW=1 (a new qemu was just installed) an
# existing one is made anew.
binfmt_register() {
    local name=$1 magic=$2 mask=$3 interpreter=$4 renew=${5:-0}
    if [ -e "$binfmt/$name" ] && [ "$renew" = 1 ]; then
        echo -1 | $sudo_cmd tee "$binfmt/$name" >/dev/null
    fi
    if [ ! -e "$binfmt/$name" ]; then
        echo ":$name:M::$magic:$mask:$interpreter:F" | $sudo_cmd tee "$binfmt/register" >/dev/null
        done_steps+=("registered $name programs to $interpreter")
    fi
}
