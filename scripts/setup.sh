#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Orvia need.
# Idempotent: when everything is installed already it changes nothing.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev
  # the system mute through the sound server (Qt DBus, for the Plasma wallpaper, comes with qt6-base-dev)
  libpulse-dev
  # pictures: scaled JPEG decoding, camera raw, EXIF/IPTC, the optional ImageMagick
  # reader module, and Qt's reader plug-ins for the other formats
  libjpeg62-turbo-dev libturbojpeg0-dev libraw-dev libexiv2-dev libpng-dev libmagick++-6.q16-dev
  qt6-image-formats-plugins
  # the HTML view of documents (optional at build time)
  qt6-webengine-dev
  # videos and sounds: Qt Multimedia over GStreamer, and a sound server for headless tests
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  gstreamer1.0-tools pulseaudio pulseaudio-utils
  # the fallback music track's MP3 encoder (lamemp3enc), used at build time
  gstreamer1.0-plugins-ugly
  # tests and benchmarks (zlib writes the bad-file corpus's decompression bomb)
  libgtest-dev libgmock-dev googletest libbenchmark-dev libvips-tools zlib1g-dev
  # the launcher's tests make the settings store refuse writes
  sqlite3
  # the screen-saver host's end-to-end tests: xscreensaver running Orvia in its own window
  xscreensaver
  # the fuzzing build (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the wallpaper through real gsettings and a private session bus
  libglib2.0-bin gsettings-desktop-schemas dbus-daemon
  # a real X display for window tests and screenshots
  xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core libxcb1-dev libxcb-screensaver0-dev
  # a system tray host for the tray launcher's tests under Xvfb
  trayer
  # the screen-saver host: programs that suspend the X server's screen saver (X-Resource),
  # and the idle time of Wayland compositors (ext-idle-notify-v1, code made by wayland-scanner)
  libxcb-res0-dev libwayland-dev wayland-protocols
  # help pages and web pages open in the browser through xdg-open
  xdg-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
