#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Astrolabe need.
# Does nothing when they are all present; uses sudo when not run as root.
set -euo pipefail
here=$(dirname "$0")
# `--tools` also installs what the content generators in tools/ need (scripts/setup-tools.sh);
# `--checks` also what scripts/look.sh and scripts/desktop-leak-check.sh need to drive the window
# and photograph the screen.
if [[ "${1:-}" == "--tools" ]]; then
  bash "$here/setup.sh"
  exec bash "$here/setup-tools.sh"
fi
checks=()
if [[ "${1:-}" == "--checks" ]]; then
  checks=(xdotool imagemagick)
fi

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  libglfw3-dev libepoxy-dev libgl1-mesa-dev libegl-dev libgl1-mesa-dri
  libglm-dev libstb-dev nlohmann-json3-dev libopenal-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  xvfb xauth fonts-hack fonts-dejavu-core
  xplanet-images
  "${checks[@]}"
)

source "$here/debian-packages.sh"
debian_ensure setup "${packages[@]}"
