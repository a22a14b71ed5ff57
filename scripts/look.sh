#!/usr/bin/env bash
# Shows the program as a new user meets it: starts it in a 1280 x 720 window on a virtual
# screen (Xvfb, software rendering, no sound device, a fresh home folder), plays a list of
# steps with the mouse and keyboard, and writes a PNG of the whole screen at each "shot".
#
# usage: scripts/look.sh [--bin PATH] [--size WxH] --out FOLDER STEPS-FILE|-
#
# One step a line ('#' starts a comment):
#   click X Y      a left click at the window pixel (origin top-left)
#   key NAME       a key press, by its X name (slash, Return, Escape, h, period, ...)
#   type TEXT      typed characters
#   wait SECONDS   let the program run
#   shot NAME      FOLDER/NAME.png of the screen
# Example: printf 'wait 6\nclick 345 314\nwait 4\nshot earth\n' | scripts/look.sh --out /somewhere -
# Needs xvfb, xdotool and imagemagick (scripts/setup.sh --checks installs them).
set -euo pipefail
BIN=build/release/src/astrolabe
SIZE=1280x720
OUT=""
while [[ $# -gt 1 ]]; do
  case $1 in
    --bin) BIN=$2; shift 2 ;;
    --size) SIZE=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    *) echo "look: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $# -eq 1 && -n "$OUT" ]] || { echo "usage: scripts/look.sh [--bin PATH] [--size WxH] --out FOLDER STEPS-FILE|-" >&2; exit 2; }
STEPS=$1
[[ -x "$BIN" ]] || { echo "look: no program at $BIN (build the release preset first)" >&2; exit 2; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "look: $tool is missing; run scripts/setup.sh --checks" >&2; exit 2; }
done
BIN=$(realpath "$BIN")
mkdir -p "$OUT"
steps=$(cat "$STEPS")

work=$(mktemp -d)
display=""
for n in $(seq 120 180); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  display=":$n"
  break
done
[[ -n "$display" ]] || { echo "look: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1.5

mkdir -p "$work/home"
(
  cd "$(dirname "$BIN")/../.."
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1
  exec "$BIN"
) >"$work/log" 2>&1 &
app_pid=$!

while IFS= read -r line; do
  line=${line%%#*}
  read -r verb rest <<<"$line" || true
  [[ -z "${verb:-}" ]] && continue
  case $verb in
    click) read -r x y <<<"$rest"; DISPLAY=$display xdotool mousemove "$x" "$y" click 1 ;;
    key) DISPLAY=$display xdotool key "$rest" ;;
    type) DISPLAY=$display xdotool type --delay 60 "$rest" ;;
    wait) sleep "$rest" ;;
    shot) DISPLAY=$display import -window root "$OUT/$rest.png"; echo "look: $OUT/$rest.png" ;;
    *) echo "look: unknown step '$verb'" >&2; exit 2 ;;
  esac
  kill -0 "$app_pid" 2>/dev/null || { echo "look: the program ended:" >&2; cat "$work/log" >&2; exit 1; }
done <<<"$steps"
