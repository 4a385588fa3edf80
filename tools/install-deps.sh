#!/usr/bin/env bash
# Installs the Debian packages the intro, its tools and its tests need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libsdl2-dev libopenmpt-dev openmpt123 zenity
  xvfb xauth xdotool x11-utils imagemagick ffmpeg sox openjdk-17-jdk-headless
  libgl1-mesa-dri
  # The Windows builds and their tests: mingw-w64 and the 64-bit wine (never wine32,
  # whose loader the wine wrapper would then prefer; it cannot run on every kernel).
  mingw-w64 wine wine64
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
