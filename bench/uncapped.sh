#!/usr/bin/env bash
# Starts the desktop program with its frame limit lifted ("config_frame_limit" 0) for this
# run's settings folder only, so a frame-rate tool that starts the program with fresh settings
# measures what the machine can draw instead of the 60 frames a second the program holds
# itself to. It writes only a settings folder that has no settings yet (a fresh home, as the
# frame-rate tool makes), so a user's own settings and their default of 60 stay as they are.
#
# usage: bench/uncapped.sh [PROGRAM ARGUMENTS...]
#   ASTROLABE_PROGRAM  the program (default: build/release/src/astrolabe beside this folder)
#   e.g. the team's frame-rate tool: frame-rate --bin bench/uncapped.sh --threads 2
set -eu
here=$(dirname "$(realpath "$0")")
program=${ASTROLABE_PROGRAM:-$here/../build/release/src/astrolabe}
[ -x "$program" ] || { echo "no program at $program (build the release preset first)" >&2; exit 2; }
config=${XDG_CONFIG_HOME:-$HOME/.config}/astrolabe
mkdir -p "$config"
settings=$config/preferences.json
if [ -e "$settings" ]; then
    echo "$settings exists: this is for a fresh settings folder (set XDG_CONFIG_HOME)" >&2
    exit 2
fi
printf '{"config_frame_limit": 0}\n' > "$settings"
exec "$program" "$@"
