#!/usr/bin/env bash
# Installs the Debian packages the intro, its tools and its tests need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libsdl2-dev libopenmpt-dev openmpt123 zenity
  xvfb xauth xdotool x11-utils imagemagick ffmpeg sox openjdk-17-jdk-headless
  libgl1-mesa-dri
  # The Windows builds and their tests: mingw-w64 and the 64-bit wine (never wine32,
  # whose loader the wine wrapper would then prefer; it cannot run on every kernel).
  mingw-w64 wine wine64
  # The Windows sound DLL: libopenmpt cross-built from Debian's own source package;
  # the release zips.
  dpkg-dev xz-utils make zip unzip
)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# libopenmpt is not packaged for mingw; tools/windows/build-libopenmpt.sh builds it
# from the source package of the suite the binary packages come from.
deb_src=/etc/apt/sources.list.d/intro-deb-src.sources
need_update=0
if [ ! -f "$deb_src" ]; then
  $sudo_cmd tee "$deb_src" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
# Also when the entry is there but the source lists were never fetched.
apt-cache showsrc libopenmpt 2>/dev/null | grep -q '^Package:' || need_update=1

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $sudo_cmd apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
