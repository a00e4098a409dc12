#!/usr/bin/env bash
# Configures and builds Orvia into build/ (program folder: build/Orvia/).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIA_WERROR=ON "$@" >/dev/null
cmake --build build
