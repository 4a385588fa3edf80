#!/usr/bin/env bash
# Installs the Debian packages the intro, its tools and its tests need.
#   tools/install-deps.sh [GROUP...]
# Groups: run (build and run the intro, or record it without a display), test (every
# test), all (the default: both). test is made of test-linux (the Linux build's tests,
# sanitizers, fuzzing) and test-cross (the Windows, page and 64-bit ARM builds and
# their tests), which CI installs one beside the other's stages.
set -euo pipefail
cd "$(dirname "$0")/.."
run_packages=(cmake ninja-build g++ pkg-config zlib1g-dev libdeflate-dev libsdl2-dev libopenmpt-dev ffmpeg)
linux_test_packages=(
  clang clang-format libclang-rt-14-dev ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  openmpt123 zenity
  xvfb xauth xdotool x11-utils imagemagick sox openjdk-17-jdk-headless
  libgl1-mesa-dri
  # libopenmpt's recipe and the release zips.
  dpkg-dev xz-utils make zip unzip
  # The Debian packages (tools/build/build-linux.sh) and their tests: a clean root to
  # install into, and the checks a Debian maintainer runs.
  debootstrap lintian desktop-file-utils appstream man-db
)
cross_test_packages=(
  # A window manager for the Windows end-to-end tests that need a desktop's stacking
  # (topmost windows, boxes in front).
  openbox
  # The Windows builds and their tests: mingw-w64 and the 64-bit wine (the 32-bit
  # one, and what it needs to run here, comes from tools/setup/install-i386-wine.sh).
  mingw-w64 wine wine64
  # The page (tools/build/build-web.sh, tools/test/run-web-tests.sh): Debian's emscripten (its
  # ports are never used) and chromium; puppeteer-core comes from npm, below (the npm
  # that comes with the machine's nodejs).
  emscripten chromium
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(all)
packages=()
want_sources=0
want_i386_wine=0
want_arm64=0
for group in "${groups[@]}"; do
  case $group in
    run) packages+=("${run_packages[@]}") ;;
    test-linux) packages+=("${run_packages[@]}" "${linux_test_packages[@]}") ;;
    # libopenmpt for Windows and the page is built from Debian's source package.
    test-cross) packages+=("${cross_test_packages[@]}"); want_sources=1; want_i386_wine=1; want_arm64=1 ;;
    test | all)
      packages+=("${run_packages[@]}" "${linux_test_packages[@]}" "${cross_test_packages[@]}")
      want_sources=1; want_i386_wine=1; want_arm64=1 ;;
    *) echo "install-deps.sh: unknown group '$group' (run, test, test-linux, test-cross, all)" >&2; exit 2 ;;
  esac
done
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# shellcheck source=setup/apt-archive.sh
source tools/setup/apt-archive.sh
# shellcheck source=setup/install-log.sh
source tools/setup/install-log.sh
# What this run changed on the machine, said at the end.
changes=()

need_update=0
# libopenmpt is not packaged for mingw (nor for the web); it is built from the source
# package of the suite the binary packages come from, fetched from the same archive.
if [ $want_sources = 1 ]; then
  deb_src=/etc/apt/sources.list.d/intro-deb-src.sources
  if [ ! -f "$deb_src" ]; then
    debian_archive_entry deb-src "$(debian_codename)" | $sudo_cmd tee "$deb_src" >/dev/null
    changes+=("added a deb-src apt entry for $(debian_codename) ($deb_src)")
  fi
  # Also when the entry is there but the source lists were never fetched.
  # grep reads a string, not a pipe: with pipefail a writer cut off by grep's early exit
  # would read as no match.
  grep -q '^Package:' <<<"$(apt-cache showsrc libopenmpt 2>/dev/null)" || need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  # Groups share packages: each is named once.
  [[ " ${missing[*]} " != *" $p "* ]] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  echo "install-deps.sh: updating apt's package lists"
  logged $sudo_cmd apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps.sh: installing ${#missing[@]} packages and what they need (a few minutes the first time)"
  before=$(dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed')
  logged env DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
  after=$(dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed')
  changes+=("installed $((after - before)) Debian packages (${missing[*]} and what they need)")
fi
# The page's browser tests drive chromium with puppeteer-core (no browser download).
if [ $want_sources = 1 ] && [ ! -f tests/web/node_modules/puppeteer-core/package.json ]; then
  logged bash tools/setup/install-puppeteer.sh
  changes+=("installed puppeteer-core from npm into tests/web/node_modules")
fi
# The i686 Windows build's tests: the 32-bit wine, under user-mode emulation where
# this kernel runs no 32-bit programs (each step only when missing).
# Each prints one line of what it changed, if anything.
if [ $want_i386_wine = 1 ]; then
  said=$(bash tools/setup/install-i386-wine.sh)
  [ -z "$said" ] || changes+=("$said")
fi
# The 64-bit ARM build and its tests: the arm64 architecture, the cross compiler and
# the arm64 libraries, and user-mode emulation where this kernel runs no arm64 programs.
if [ $want_arm64 = 1 ]; then
  said=$(bash tools/setup/install-arm64.sh)
  [ -z "$said" ] || changes+=("$said")
fi
if [ ${#changes[@]} -eq 0 ]; then
  echo "install-deps.sh: everything needed was installed already; nothing changed"
else
  echo "install-deps.sh: changed on this machine (apt's own output: $install_log):"
  printf '  - %s\n' "${changes[@]}"
fi
