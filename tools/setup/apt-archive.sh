# Sourced by tools/install-deps.sh: apt source entries for extra suites or types,
# made from the machine's own entry for Debian's main archive, so that a mirror the
# user chose keeps being used and no archive address is written into the project.

debian_codename() {
  . /etc/os-release
  echo "$VERSION_CODENAME"
}

# The URI and keyring of the first enabled "deb" entry for SUITE with the main
# component, from deb822 .sources files or one-line .list files: "URI KEYRING".
debian_archive_of() {
  local suite=$1 file
  for file in "${APT_ETC:-/etc/apt}"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      function done_stanza() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && (" " comps " ") ~ / main / && enabled != "no" && uri != "")
          { print uri, keyring; found = 1; exit }
        types = suites = comps = uri = keyring = enabled = ""
      }
      /^[ \t]*$/ { done_stanza(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); split($0, u, " "); uri = u[1] }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); keyring = $0 }
      /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = $0 }
      END { if (!found) done_stanza() }
    ' "$file" | head -n 1 | grep . && return 0
  done
  for file in "${APT_ETC:-/etc/apt}"/sources.list "${APT_ETC:-/etc/apt}"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      $1 == "deb" {
        keyring = ""; i = 2
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            if ($i ~ /signed-by=/) { keyring = $i; sub(/.*signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        if ($(i + 1) == suite) { for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i, keyring; exit } }
      }
    ' "$file" | head -n 1 | grep . && return 0
  done
  return 1
}

# The archive and keyring the machine uses for its own release: "URI KEYRING", the
# keyring Debian's own when the entry names none.
debian_release_archive() {
  local archive keyring
  archive=$(debian_archive_of "$(debian_codename)") || {
    echo "install-deps.sh: no apt entry for Debian's $(debian_codename) main archive to take the address from" >&2
    return 1
  }
  keyring=${archive#* }
  [ "$keyring" != "$archive" ] && [ -n "$keyring" ] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  echo "${archive%% *} $keyring"
}

# debian_archive_entry TYPE SUITE: a deb822 stanza of that type for SUITE, on the
# archive and keyring the machine uses for its own release.
debian_archive_entry() {
  local type=$1 suite=$2 archive
  archive=$(debian_release_archive) || return 1
  printf 'Types: %s\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$type" "${archive%% *}" "$suite" "${archive#* }"
}
