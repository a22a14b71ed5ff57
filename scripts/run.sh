#!/usr/bin/env bash
# Sets up a fresh machine, builds the release program and starts the simulator.
# Arguments go to the program: scripts/run.sh --help
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target astrolabe
exec build/release/src/astrolabe "$@"
