#!/usr/bin/env bash
# The leak check of the desktop program: runs the asan build's window program with
# LeakSanitizer on, drives it the way a person does (enter the simulation, the help, the search
# and date fields, the information and size-comparison screens, a screenshot, the settings),
# quits from the menu and fails when the sanitizer reports a leak that
# scripts/lsan-system-libraries.supp does not prove to lie inside a system library.
# Needs a display (it starts Xvfb itself when there is none) and xdotool (scripts/setup.sh
# --checks installs it). With ASTROLABE_LEAK_CHECK_SHOTS=FOLDER (and ImageMagick's import) it
# keeps a picture of each step.
#
#   scripts/desktop-leak-check.sh [build/asan/src/astrolabe]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../build/asan/src/astrolabe}
[[ -x "$binary" ]] || { echo "desktop-leak-check: no program at $binary (build the asan preset)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "desktop-leak-check: xdotool is missing (scripts/setup.sh)" >&2; exit 2; }

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$binary"
fi

work=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The user's settings stay untouched: the run gets folders of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS="suppressions=$here/lsan-system-libraries.supp:print_suppressions=1"
# The software rasterizer on two threads keeps the sanitized program responsive on a busy
# machine.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# Mesa's software driver is loaded with the GL context and unloaded when the window system
# closes, before LeakSanitizer looks. Its process-long state (the processor's cache layout, the
# heap of its generated code) is then reachable only from memory that is gone, and the report
# shows it as leaks of an "<unknown module>". Preloading the driver keeps it mapped to the end, so
# that state counts as reachable; nothing of the program's own memory changes (docs/TESTING.md
# has the proof). The sanitizer's runtime has to come first in the list when it is a library.
preload=$(ldd "$binary" 2>/dev/null | awk '/libasan\.so/ { print $3; exit }')
IFS=: read -ra driver_folders <<<"${LIBGL_DRIVERS_PATH:-}"
for folder in "${driver_folders[@]}" /usr/lib/*/dri /usr/lib/dri /usr/lib64/dri; do
  if [[ -f "$folder/swrast_dri.so" ]]; then
    preload=${preload:+$preload:}$folder/swrast_dri.so
    break
  fi
done

LD_PRELOAD=${preload}${LD_PRELOAD:+:$LD_PRELOAD} "$binary" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

fail() {
  echo "desktop-leak-check: $*" >&2
  echo "--- the program's standard error:" >&2
  tail -50 "$work/err.txt" >&2
  exit 1
}
alive() { kill -0 "$pid" 2>/dev/null; }

window=
for _ in $(seq 1 120); do
  alive || fail "the program ended before its window showed"
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [[ -n "$window" ]] && break
  sleep 1
done
[[ -n "$window" ]] || fail "no window within two minutes"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Window positions as fractions of the window from its top-left corner (the layout's own
# fractions count from the bottom).
click() {
  xdotool mousemove --window "$window" "$(awk "BEGIN{print int($WIDTH*$1)}")" \
    "$(awk "BEGIN{print int($HEIGHT*$2)}")" click 1 2>/dev/null
  sleep "${3:-1}"
}
key() {
  xdotool key --window "$window" "$@" 2>/dev/null
  sleep 1
}
type_text() {
  xdotool type --window "$window" --delay 80 "$1" 2>/dev/null
  sleep 1
}
picture() {
  [[ -n "${ASTROLABE_LEAK_CHECK_SHOTS:-}" ]] && command -v import >/dev/null || return 0
  mkdir -p "$ASTROLABE_LEAK_CHECK_SHOTS"
  import -window root "$ASTROLABE_LEAK_CHECK_SHOTS/$1.png" 2>/dev/null || true
}
shots() { find "$XDG_DATA_HOME" -name 'Screenshot_*.png' 2>/dev/null | wc -l; }
# The screenshot key works in the main view only: a new file says the main view is showing.
in_main_view() {
  local before
  before=$(shots)
  key p
  sleep 2
  [[ $(shots) -gt $before ]]
}

# The menu comes up after the loading screen: press "Enter the simulation" until the main view
# answers the screenshot key.
entered=
for _ in $(seq 1 60); do
  alive || fail "the program ended while loading"
  click 0.27 0.4375 2
  if in_main_view; then entered=1; break; fi
done
[[ -n "$entered" ]] || fail "the main view did not come up within the time allowed"

picture main-view
key h                       # the help overlay, and away again
picture help
key h
key slash                   # the search field: a body by name, flown to
type_text "Mars"
picture search
key Return
sleep 3
key g                       # the date field: a jump in time
type_text "2031-03-05"
picture date
key Return
key period period period    # the clock faster, the next planet (the camera glides there)
key n
sleep 5
click 0.8875 0.54 4         # Information: the body's own screen, left by its Back button,
picture information         # which is harmless in the main view should the screen not open
click 0.92 0.92 2
click 0.8875 0.64 4         # Compare sizes, and back the same way
picture sizes
click 0.92 0.92 2
key c                       # cinematic mode's two stages, and back to the controls
key c
picture cinematic
key c
in_main_view || fail "the main view did not come back from the information screens"
key Escape                  # back to the menu
click 0.27 0.5325 2         # Settings, and back to the menu
picture settings
key Escape
picture menu

# Quit is the menu's last button; press it until the program has gone.
for _ in $(seq 1 60); do
  alive || break
  click 0.27 0.8175 2
done
alive && fail "the program did not quit from the menu"
wait "$pid"
status=$?
pid=

if grep -q "ERROR: LeakSanitizer" "$work/err.txt"; then
  echo "desktop-leak-check: leaks at exit:" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
[[ $status -eq 0 ]] || fail "the program exited with status $status"
grep -A20 "Suppressions used" "$work/err.txt" || true
echo "desktop-leak-check: no leaks at exit ($(shots) screenshots taken on the way)"
