#!/usr/bin/env bash
# Builds the web page and serves it on a local port, printing the address to open.
#   scripts/web.sh [--port N] [--lan] [--build-only]
#   --lan         listen on every network interface, so a phone on the same network can open
#                 the page (the address is printed); otherwise only this computer can
#   --build-only  set up and build, then stop (the page is in build/web/src)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
host=127.0.0.1
serve=1
while [[ $# -gt 0 ]]; do
  case $1 in
    --port) port=$2; shift ;;
    --lan) host=0.0.0.0 ;;
    --build-only) serve=0 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh
bash scripts/setup-web.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc 2>/dev/null || echo 2)"
[[ $serve -eq 1 ]] || exit 0
exec node web/tools/serve.mjs build/web/src "$port" "$host"
