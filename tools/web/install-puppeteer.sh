#!/usr/bin/env bash
# Installs puppeteer-core (the page tests' driver of Debian's chromium; it downloads
# no browser) from npm into tests/web/node_modules (ignored by git), at the version
# tests/web/package-lock.json pins. Does nothing when it is there already.
set -euo pipefail
cd "$(dirname "$0")/../../tests/web"
[ -f node_modules/puppeteer-core/package.json ] && exit 0
command -v npm >/dev/null || { echo "install-puppeteer.sh: no npm (it comes with nodejs)" >&2; exit 2; }
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
