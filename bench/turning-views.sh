#!/usr/bin/env bash
# The whole frame of the desktop program while its camera turns, as a user reaches the views:
# the menu's "Enter the simulation" (Earth), the search for the Sun and the mouse wheel out to
# the inner Solar System, then on to the Milky Way seen from outside, each turned by the "d"
# key (one press sets a lasting turn about the target, as a user's drag does). Under Xvfb at
# 1280x720 on the software renderer, frames counted by the driver's own counter (GALLIUM_HUD),
# as the team's frame-rate tool counts them; CPU a frame is the process's CPU (all threads)
# over the same seconds divided by the frames, which other programs' load disturbs less than
# the frame rate. A screenshot of each view is taken after its measurement.
#
# usage: [THREADS=N] [UNCAPPED=1] [SECONDS_PER_VIEW=S] bench/turning-views.sh [PROGRAM] [OUTPUT_FOLDER]
#   THREADS    LP_NUM_THREADS for the rasterizer (default: all cores)
#   UNCAPPED   1 lifts the program's 60 fps frame limit for this run's fresh settings only
#   VIEWS      which views to measure, in this order (default: "earth inner milky-way")
# INNER_WHEEL and GALAXY_WHEEL are the wheel clicks as in bench/desktop-views.sh; how far a click
# takes the camera follows the frame rate, so look at the screenshots to see where each run was.
set -u
BIN=${1:-build/release/src/astrolabe}
OUT=${2:-turning-views}
SECS=${SECONDS_PER_VIEW:-10}
VIEWS=${VIEWS:-earth inner milky-way}
[ -x "$BIN" ] || { echo "no program at $BIN (build the release preset first)" >&2; exit 2; }
BIN=$(realpath "$BIN")
mkdir -p "$OUT"
W=$(mktemp -d)
D=:$((220 + RANDOM % 100))
Xvfb $D -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
PID=""
trap 'kill $PID $XPID 2>/dev/null; rm -rf "$W"' EXIT
sleep 1
mkdir -p "$W/hud" "$W/.config/astrolabe"
[ "${UNCAPPED:-0}" = 1 ] && printf '{"config_frame_limit": 0}\n' > "$W/.config/astrolabe/preferences.json"
export DISPLAY=$D HOME=$W XDG_CONFIG_HOME=$W/.config XDG_DATA_HOME=$W/.local/share \
    XDG_CACHE_HOME=$W/.cache LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0 ALSOFT_DRIVERS=null \
    GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR=$W/hud
[ -n "${THREADS:-}" ] && export LP_NUM_THREADS=$THREADS
"$BIN" >"$W/log" 2>&1 &
PID=$!
until xdotool search --name 'Astrolabe —' >/dev/null 2>&1; do
    sleep 0.05
    kill -0 $PID 2>/dev/null || { echo "the program ended early:"; cat "$W/log"; exit 1; }
done
sleep 2
cpu() { awk '{print $14+$15}' /proc/$PID/stat; }
# Frames presented over SECS seconds of a turning view, counted by the driver; the median of its
# once-a-second figures as well, as the frame-rate tool gives.
measure() {
    xdotool key d
    sleep 3
    local n0 c0 t0 c1 t1 frames median
    n0=$(wc -l < "$W/hud/fps" 2>/dev/null || echo 0)
    c0=$(cpu); t0=$(date +%s%N)
    sleep "$SECS"
    c1=$(cpu); t1=$(date +%s%N)
    median=$(tail -n +$((n0 + 1)) "$W/hud/fps" | head -"$SECS" | sort -g |
        awk '{a[NR]=$1} END{if(NR) print a[int((NR+1)/2)]; else print "none"}')
    frames=$(tail -n +$((n0 + 1)) "$W/hud/fps" | head -"$SECS" | awk '{s+=$1} END{print s+0}')
    import -window root "$OUT/$1.png"
    xdotool key a
    echo "$1 threads=${THREADS:-all} uncapped=${UNCAPPED:-0} $(echo "$c0 $c1 $t0 $t1 $frames $median" | awk '{
        s = ($4 - $3) / 1e9; c = ($2 - $1) / 100
        printf "fps=%s cpu=%.0f%% cpu_per_frame=%.1fms", $6, c / s * 100, ($5 > 0 ? c / $5 * 1000 : 0) }')"
}
xdotool mousemove 345 314 click 1
sleep 4
for view in $VIEWS; do
    case $view in
    earth)
        measure earth ;;
    inner)
        xdotool key slash; sleep 0.5; xdotool type sun; sleep 0.5; xdotool key Return; sleep 10
        xdotool mousemove 640 360 click --repeat "${INNER_WHEEL:-40}" --delay 80 5; sleep 3
        measure inner-solar-system ;;
    milky-way)
        xdotool mousemove 640 360 click --repeat "${GALAXY_WHEEL:-105}" --delay 80 5; sleep 6
        measure milky-way ;;
    esac
done
echo "peak resident: $(awk '/VmHWM/{printf "%.0f MB", $2/1024}' /proc/$PID/status)"
