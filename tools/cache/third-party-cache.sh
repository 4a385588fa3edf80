# Sourced by the scripts that build third-party libraries (libopenmpt for Windows and
# for the web). A finished build is kept outside the work tree, so that every clone
# and every CI run on the machine reuses it:
#   ${INTRO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cracked-by-vardelune}/NAME-KEY/
# KEY is a digest of everything the caller says changes the result (source version,
# compiler, flags, target, the build script itself). An entry is built under a
# temporary name and renamed into place when whole, under a lock per entry, so two
# builds at once build it once and nobody reads half of one. Each entry records the
# checksums of its files; one that no longer matches is built again.
# INTRO_NO_CACHE=1 builds every time and neither reads nor writes the cache.

third_party_cache_root() {
    echo "${INTRO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cracked-by-vardelune}"
}

# The compiler's identity for a key: its resolved path, target and version line.
compiler_identity() {
    local compiler=$1 path
    path=$(command -v "$compiler" || echo "$compiler")
    printf '%s %s %s\n' "$(readlink -f "$path")" "$("$compiler" -dumpmachine 2>/dev/null)" \
        "$("$compiler" --version 2>/dev/null | head -n 1)"
}

# cached_build NAME KEY_TEXT PREFIX BUILD_COMMAND...
# Puts the files of the build named NAME and keyed by KEY_TEXT into PREFIX (emptied
# first), running "BUILD_COMMAND... DIR" to build them into the empty folder DIR
# when the cache has no sound entry for the key.
cached_build() {
    cached_build_as copies "$@"
}

# cached_build_linked NAME KEY_TEXT PREFIX BUILD_COMMAND...: the same with PREFIX's
# files hard links to the entry's (copies where the two are on different file
# systems), for large trees read and never written; the entry's checksums catch a
# file changed through a link.
cached_build_linked() {
    cached_build_as links "$@"
}

cached_build_as() {
    local how=$1 name=$2 key_text=$3 prefix=$4
    shift 4
    if [ "${INTRO_NO_CACHE:-0}" = 1 ]; then
        rm -rf "$prefix"
        mkdir -p "$prefix"
        "$@" "$(cd "$prefix" && pwd)"
        return
    fi
    local cache_dir key entry lock_fd
    cache_dir=$(third_party_cache_root)
    mkdir -p "$cache_dir"
    key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
    entry=$cache_dir/$name-$key
    exec {lock_fd}>"$entry.lock"
    flock "$lock_fd"
    # What a build stopped half-way left behind; with the lock held, none is running.
    rm -rf "$cache_dir/.building-$name-$key".*
    if [ -d "$entry" ] && ! third_party_cache_entry_is_sound "$entry"; then
        echo "third-party cache: $name-$key is damaged (a file is missing or differs from its checksum); building it again" >&2
        local damaged
        damaged=$(mktemp -d "$cache_dir/.damaged-$name-$key.XXXXXX")
        mv -T "$entry" "$damaged/entry" && rm -rf "$damaged"
    fi
    if [ ! -d "$entry" ]; then
        local work status errexit=$- started=$SECONDS
        work=$(mktemp -d "$cache_dir/.building-$name-$key.XXXXXX")
        mkdir "$work/files"
        # Not "|| status=$?": that would switch off -e inside the build.
        set +e
        (set -e; "$@" "$work/files")
        status=$?
        [[ $errexit == *e* ]] && set -e
        if [ $status -ne 0 ]; then
            rm -rf "$work"
            exec {lock_fd}>&-
            return $status
        fi
        printf '%s' "$key_text" >"$work/key.txt"
        (cd "$work/files" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum) >"$work/SHA256SUMS"
        mv -T "$work" "$entry"
        echo "third-party cache: built $name-$key in $((SECONDS - started)) s" >&2
    fi
    rm -rf "$prefix"
    mkdir -p "$prefix"
    if [ "$how" != links ] || ! cp -al "$entry/files/." "$prefix/" 2>/dev/null; then
        # Not over links a failed cp -al left: a copy would write through them.
        rm -rf "$prefix"
        mkdir -p "$prefix"
        cp -a "$entry/files/." "$prefix/"
    fi
    exec {lock_fd}>&-
}

# Every file the entry recorded is there with its checksum, and nothing was added.
third_party_cache_entry_is_sound() {
    local entry=$1
    [ -f "$entry/SHA256SUMS" ] && [ -d "$entry/files" ] || return 1
    (cd "$entry/files" && sha256sum --quiet --strict -c ../SHA256SUMS >/dev/null 2>&1) || return 1
    [ "$(cd "$entry/files" && find . -type f | wc -l)" -eq "$(wc -l <"$entry/SHA256SUMS")" ]
}
