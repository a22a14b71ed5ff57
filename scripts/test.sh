#!/usr/bin/env bash
# Sets up a fresh machine, builds every preset that CI proves and runs every test:
# release and the address/undefined sanitizers, the headless build (no window, no GL) and the
# fuzz targets (clang, each fuzzed for a few seconds so that they keep building and passing),
# with the asan build's window program driven under LeakSanitizer (scripts/desktop-leak-check.sh),
# then the web page in Debian's Chromium with touch emulation (tests/web).
# Window and render tests need a display: without one they run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --checks

jobs=$(nproc 2>/dev/null || echo 2)
run_ctest() {
  local preset=$1
  if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "$jobs"
  else
    ctest --preset "$preset" -j "$jobs"
  fi
}

for preset in release asan headless fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  run_ctest "$preset"
  if [[ $preset == asan ]]; then
    echo "== asan: the desktop program's leak check"
    bash scripts/desktop-leak-check.sh build/asan/src/astrolabe
  fi
done

# The web page: built with Emscripten and driven in headless Chromium. Only a machine where the
# web toolchain cannot be installed at all skips it; a build or a test that fails, fails.
echo "== web"
if bash scripts/setup-web.sh; then
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  (cd tests/web && node --test --test-concurrency=1 browser.test.mjs)
else
  echo "== web: SKIPPED: the web toolchain (Emscripten, Chromium, playwright-core) could not be installed; see above"
fi
