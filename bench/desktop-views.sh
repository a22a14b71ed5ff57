#!/usr/bin/env bash
# The desktop program as a user starts it, under Xvfb at 1280x720 on the software renderer:
# the time from the start to the first frame of the main menu (the window's title carries
# the date from that frame on), then the four standard views reached the way a user does
# (the menu's "Enter the simulation", the search, the mouse wheel), a screenshot of each and
# the resident memory there.
#
# usage: [CACHE=FOLDER] bench/desktop-views.sh [PROGRAM] [OUTPUT_FOLDER]
# CACHE keeps Mesa's shader cache in FOLDER between runs (the settings are new each run), so
# every run after the first measures a warm start; without it each start is cold.
set -u
BIN=${1:-build/release/src/astrolabe}
OUT=${2:-desktop-views}
[ -x "$BIN" ] || { echo "no program at $BIN" >&2; exit 2; }
mkdir -p "$OUT"
W=$(mktemp -d)
D=:$((120 + RANDOM % 100))
Xvfb $D -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $PID $XPID 2>/dev/null; rm -rf "$W"' EXIT
sleep 1
export DISPLAY=$D HOME=$W XDG_CONFIG_HOME=$W/.config XDG_DATA_HOME=$W/.local/share \
    XDG_CACHE_HOME=${CACHE:-$W/.cache} LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0 ALSOFT_DRIVERS=null
start=$(date +%s%N)
"$BIN" >"$W/log" 2>&1 &
PID=$!
until xdotool search --name 'Astrolabe —' >/dev/null 2>&1; do
    sleep 0.02
    kill -0 $PID 2>/dev/null || { echo "the program ended early:"; cat "$W/log"; exit 1; }
done
echo "start-up to the first interactive frame: $(( ($(date +%s%N) - start) / 1000000 )) ms"
rss() { awk '/VmRSS/{printf "%.0f MB", $2/1024}' /proc/$PID/status; }
shot() { sleep "$2"; import -window root "$OUT/$1.png"; echo "$1: resident $(rss)"; }
sleep 2
echo "menu: resident $(rss)"
xdotool mousemove 345 314 click 1
shot earth 4
xdotool key slash; sleep 0.5; xdotool type saturn; sleep 0.5; xdotool key Return
shot saturn 10
xdotool key slash; sleep 0.5; xdotool type sun; sleep 0.5; xdotool key Return
sleep 10
xdotool mousemove 640 360 click --repeat "${INNER_WHEEL:-60}" --delay 30 5
shot inner-solar-system 4
# About 95 clicks from the inner Solar System reach the Milky Way from outside; how far each
# click takes the camera follows the frame rate, so the distance varies from run to run.
xdotool click --repeat "${GALAXY_WHEEL:-95}" --delay 10 5
shot milky-way 6
echo "peak resident: $(awk '/VmHWM/{printf "%.0f MB", $2/1024}' /proc/$PID/status)"
