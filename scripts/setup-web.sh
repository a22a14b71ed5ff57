#!/usr/bin/env bash
# Installs what the web page and its browser tests need: Debian's Emscripten (which builds
# the page), Chromium (which the tests drive) and playwright-core from npm (tests/web).
# Does nothing when all of it is present; uses sudo when not run as root.
# Exit status 0 when everything is there, 1 (with the reason on stderr) when not.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-packages.sh

packages=(emscripten chromium)
# A machine whose node and npm come from elsewhere keeps them.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
debian_ensure setup-web "${packages[@]}"

for tool in emcc node npm; do
  command -v "$tool" >/dev/null 2>&1 || { echo "setup-web: '$tool' is not on PATH" >&2; exit 1; }
done
if [[ ! -d tests/web/node_modules/playwright-core ]]; then
  if ! (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    echo "setup-web: could not install playwright-core from npm (tests/web)" >&2
    exit 1
  fi
fi
