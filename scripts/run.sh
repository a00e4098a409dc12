#!/usr/bin/env bash
# Sets up, builds and starts a screen-saver run of Orvia. Arguments are passed to
# Orvia.scr instead (for example /C for the configuration run). Without a display the
# program runs under Xvfb and screenshots of its first seconds are saved to
# screenshots/orvia-1.png, orvia-2.png and orvia-3.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
program="$PWD/build/Orvia/Orvia.scr"
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(/S)

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "${args[@]}"
fi

mkdir -p screenshots
shots="$PWD/screenshots"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  program=$1; shots=$2; shift 2
  "$program" "$@" &
  pid=$!
  for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Orvia" && break
    sleep 0.1
  done
  # The first photo once its transition is over, then the next ones: each stays for
  # the default delay of 2 seconds plus its 1.5-second transition.
  sleep 2.5
  for shot in 1 2 3; do
    import -window root "$shots/orvia-$shot.png"
    sleep 3.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' orvia-run "$program" "$shots" "${args[@]}"
echo "No display here: Orvia ran under Xvfb; screenshots saved to $shots/orvia-1.png ... orvia-3.png"
