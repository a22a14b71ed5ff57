#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Astrolabe need.
# Does nothing when they are all present; uses sudo when not run as root.
set -euo pipefail
# `--tools` also installs what the content generators in tools/ need (scripts/setup-tools.sh);
# `--checks` also what scripts/look.sh needs to drive the window and photograph the screen.
if [[ "${1:-}" == "--tools" ]]; then
  bash "$(dirname "$0")/setup.sh"
  exec bash "$(dirname "$0")/setup-tools.sh"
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

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -qq; then
  echo "setup: 'apt-get update' failed; check the package sources and the network" >&2
  exit 1
fi
if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
  echo "setup: could not install one of: ${missing[*]}" >&2
  for p in "${missing[@]}"; do
    apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: (none)' && echo "setup: package '$p' cannot be had from the configured sources" >&2
    apt-cache show "$p" >/dev/null 2>&1 || echo "setup: package '$p' is unknown to the configured sources" >&2
  done
  exit 1
fi
