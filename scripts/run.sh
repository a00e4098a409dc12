#!/usr/bin/env bash
# Sets up, builds and starts Orvia's configuration run. Arguments are passed to
# Orvia.scr (for example /S for a screen-saver run). Without a display the program
# runs under Xvfb and a screenshot is saved to screenshots/orvia.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
program="$PWD/build/Orvia/Orvia.scr"
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(/C)

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "${args[@]}"
fi

mkdir -p screenshots
shot="$PWD/screenshots/orvia.png"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  program=$1; shot=$2; shift 2
  "$program" "$@" &
  pid=$!
  for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Orvia" && break
    sleep 0.1
  done
  sleep 1
  import -window root "$shot"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' orvia-run "$program" "$shot" "${args[@]}"
echo "No display here: Orvia ran under Xvfb; screenshot saved to $shot"
