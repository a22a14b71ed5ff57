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
#   keydown NAME / keyup NAME   a key held down, then let go
#   wheel N        N steps of the mouse wheel over the pointer: away from the user (zoom in)
#                  for N > 0, towards (zoom out) for N < 0
#   waitcolour RRGGBB X Y W H SECONDS
#                  wait (at most SECONDS) until that colour shows in the box (window pixels,
#                  origin top-left, W x H from X Y), as a person watches a line turn green
#   pilot X Y W H SECONDS [once]
#                  for SECONDS (with "once", until its first engine press) do what the
#                  coloured lines in the box ask, half a second after they ask: green ("Burn
#                  ... now") turns the engine on (e), red ("Cut the engine now") off, orange
#                  ("Time speed x 10 or less") slows the clock a step (comma); the engine is
#                  taken to be off at first, then as the pilot's own presses left it
# Steps are read as they come, so a FIFO lets them follow what earlier shots showed.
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
[[ "$STEPS" == - ]] && STEPS=/dev/stdin
exec 3<"$STEPS"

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

# The share of the box's pixels near a colour (0 ... 1).
colour_share() {
  local rgb=$1 x=$2 y=$3 w=$4 h=$5
  DISPLAY=$display import -window root -crop "${w}x${h}+${x}+${y}" +repage png:- 2>/dev/null |
    convert - -fuzz 8% -fill white -opaque "#$rgb" -fill black +opaque white \
      -colorspace gray -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
shows() { awk -v s="$(colour_share "$@")" 'BEGIN { exit !(s > 0.002) }'; }

engine=off  # as the pilot steps left it
while IFS= read -r line <&3; do
  line=${line%%#*}
  read -r verb rest <<<"$line" || true
  [[ -z "${verb:-}" ]] && continue
  case $verb in
    click) read -r x y <<<"$rest"; DISPLAY=$display xdotool mousemove "$x" "$y" click 1 ;;
    key) DISPLAY=$display xdotool key "$rest" ;;
    type) DISPLAY=$display xdotool type --delay 60 "$rest" ;;
    wait) sleep "$rest" ;;
    shot) DISPLAY=$display import -window root "$OUT/$rest.png"; echo "look: $OUT/$rest.png" ;;
    wheel) n=${rest// /}; b=4; (( n < 0 )) && { b=5; n=$(( -n )); }
      DISPLAY=$display xdotool click --repeat "$n" --delay 20 "$b" ;;
    keydown) DISPLAY=$display xdotool keydown "$rest" ;;
    keyup) DISPLAY=$display xdotool keyup "$rest" ;;
    waitcolour)
      read -r rgb x y w h secs <<<"$rest"
      end=$(( $(date +%s) + ${secs%.*} ))
      until shows "$rgb" "$x" "$y" "$w" "$h"; do
        (( $(date +%s) < end )) || { echo "look: no #$rgb after $secs s" >&2; break; }
        sleep 0.2
      done ;;
    pilot)
      read -r x y w h secs once <<<"$rest"
      end=$(( $(date +%s) + ${secs%.*} ))
      while (( $(date +%s) < end )); do
        act=""
        if [[ $engine == on ]] && shows ff0000 "$x" "$y" "$w" "$h"; then act=e; engine=off
        elif shows ffa500 "$x" "$y" "$w" "$h"; then act=comma
        elif [[ $engine == off ]] && shows 008000 "$x" "$y" "$w" "$h"; then act=e; engine=on
        fi
        if [[ -n $act ]]; then
          sleep 0.5; DISPLAY=$display xdotool key "$act"; echo "look: pilot $act $(date +%T)"
          [[ -n "${once:-}" && $act == e ]] && break
          sleep 0.3
        else
          sleep 0.1
        fi
      done ;;
    *) echo "look: unknown step '$verb'" >&2; exit 2 ;;
  esac
  kill -0 "$app_pid" 2>/dev/null || { echo "look: the program ended:" >&2; cat "$work/log" >&2; exit 1; }
done
