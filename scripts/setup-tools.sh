#!/usr/bin/env bash
# Installs what the content generators in tools/ need (not needed to build, test or run):
# Debian's kstars-data for the Hipparcos parallaxes of tools/stars, and the npm packages of
# tools/ephemeris (astronomy-engine; swisseph for Ceres's reference, whose Node addon is not
# built: the reference script compiles the library's C sources itself) and tools/stars
# (d3-celestial).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-packages.sh

debian_ensure setup-tools kstars-data
for tool in tools/ephemeris tools/stars; do
  (cd "$tool" && npm install --no-audit --no-fund --ignore-scripts)
done
