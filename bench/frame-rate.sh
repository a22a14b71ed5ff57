#!/usr/bin/env bash
# The whole desktop frame (the scene, its labels and lines, the sky layers and the interface,
# presented to a visible 1280x720 window under Xvfb) for the four standard views, with all
# cores and with two rasterizer threads. Each view runs twice: argument 0 draws the scene
# straight into a 4x multisampled window, as the program did before its offscreen target;
# argument 1 draws it as the program does now. The ms_* columns are the per-pass breakdown in
# wall time, the cpu_* columns the same in the process's CPU time (all threads).
#
# usage: bench/frame-rate.sh [BENCH_BINARY] [SECONDS_PER_VIEW]
set -eu
BENCH=${1:-build/release/bench/astrolabe_bench}
SECONDS_PER_VIEW=${2:-3}
[ -x "$BENCH" ] || { echo "no benchmark at $BENCH (build the release preset first)" >&2; exit 2; }
run() {
    xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0 \
        ALSOFT_DRIVERS=null "$BENCH" --benchmark_filter='DesktopFrame' \
        --benchmark_min_time="$SECONDS_PER_VIEW" --benchmark_counters_tabular=true
}
echo "== all cores"
run
echo "== LP_NUM_THREADS=2"
LP_NUM_THREADS=2 run
