#!/usr/bin/env bash
# Sets up, builds and runs every test. Window tests that need a real X display
# get one from Xvfb; everything else runs offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
