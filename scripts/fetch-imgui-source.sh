#!/usr/bin/env bash
# Unpacks Dear ImGui's sources from Debian's source package into a folder, for the web build,
# which compiles them with Emscripten (Debian's libimgui is built for the desktop only).
# Uses a private apt configuration in that folder, so the machine's own package lists and
# sources stay untouched. Usage: fetch-imgui-source.sh DEST  (DEST/imgui.cpp afterwards)
set -euo pipefail
dest=${1:?usage: fetch-imgui-source.sh DEST}
[[ -f "$dest/imgui.cpp" ]] && exit 0

work="$dest.apt"
rm -rf "$work"
mkdir -p "$work/parts" "$work/lists/partial" "$work/download"

# The source entry mirrors the machine's own Debian archive for the running release.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
uri=""
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$f" ]] || continue
  candidate=$(awk '/^URIs:/ {print $2; exit}' "$f")
  if grep -q "^Suites:.*\b$codename\b" "$f" && [[ "$candidate" == */debian ]]; then
    uri=$candidate
    break
  fi
done
if [[ -z "$uri" && -f /etc/apt/sources.list ]]; then
  uri=$(awk -v c="$codename" '$1 == "deb" && $3 == c {print $2; exit}' /etc/apt/sources.list)
fi
if [[ -z "$uri" ]]; then
  echo "fetch-imgui-source: no Debian archive for '$codename' among the apt sources" >&2
  exit 1
fi
cat >"$work/parts/imgui-source.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES

apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" -qq update
(cd "$work/download" && apt-get "${apt_private[@]}" -qq source --download-only imgui)

orig=$(ls "$work"/download/imgui_*.orig.tar.* | head -n 1)
mkdir -p "$dest"
tar -xf "$orig" -C "$dest" --strip-components=1
rm -rf "$work"
[[ -f "$dest/imgui.cpp" ]] || { echo "fetch-imgui-source: no imgui.cpp in $orig" >&2; exit 1; }
echo "fetch-imgui-source: Dear ImGui sources in $dest"
