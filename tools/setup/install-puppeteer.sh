#!/usr/bin/env bash
# Installs puppeteer-core (the page tests' driver of Debian's chromium; it downloads
# no browser) from npm into tests/web/node_modules (ignored by git), at the version
# tests/web/package-lock.json pins. Does nothing when it is there already.
set -euo pipefail
cd "$(dirname "$0")/../../tests/web"
[ -f node_modules/puppeteer-core/package.json ] && exit 0
# The machine's own npm when it has one (a nodejs from elsewhere brings its own, and
# Debian's npm package would conflict with it); Debian's otherwise.
if ! command -v npm >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends npm
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
