#!/usr/bin/env bash
# Installs what the web page and its browser tests need: Debian's Emscripten (which builds
# the page), Chromium (which the tests drive) and playwright-core from npm (tests/web).
# Does nothing when all of it is present; uses sudo when not run as root.
# Exit status 0 when everything is there, 1 (with the reason on stderr) when not.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium nodejs npm)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# A machine whose node and npm come from elsewhere keeps them.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  kept=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || kept+=("$p"); done
  missing=("${kept[@]}")
fi

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup-web: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup-web: missing ${missing[*]}, and neither root nor sudo is available" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get update -qq; then
    echo "setup-web: 'apt-get update' failed; check the package sources and the network" >&2
    exit 1
  fi
  if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "setup-web: could not install one of: ${missing[*]}" >&2
    exit 1
  fi
fi

for tool in emcc node npm; do
  command -v "$tool" >/dev/null 2>&1 || { echo "setup-web: '$tool' is not on PATH" >&2; exit 1; }
done
if [[ ! -d tests/web/node_modules/playwright-core ]]; then
  if ! (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    echo "setup-web: could not install playwright-core from npm (tests/web)" >&2
    exit 1
  fi
fi
