#!/usr/bin/env bash
# Installs what the content generators in tools/ need (not needed to build, test or run):
# Debian's kstars-data for the Hipparcos parallaxes of tools/stars, and the npm packages of
# tools/ephemeris (astronomy-engine) and tools/stars (d3-celestial).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "$(dpkg-query -W -f='${Status}' kstars-data 2>/dev/null || true)" != "install ok installed" ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends kstars-data >/dev/null
fi
for tool in tools/ephemeris tools/stars; do
  (cd "$tool" && npm install --no-audit --no-fund)
done
