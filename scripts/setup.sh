#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need (only the missing
# ones), then configures and builds. Both README commands go through here, so a fresh machine
# needs nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # build
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-5compat-dev qt6-qpa-plugins qt6-multimedia-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev
  libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libzip-dev libfreexl-dev libshp-dev zlib1g-dev libjpeg-dev libsodium-dev
  # account sets on a database server; the tests start a throw-away one
  postgresql
  # tests: independent readers of what the program writes
  xlsx2csv poppler-utils unrtf python3-dbfread
  # tools/gb2big: OpenCC's character table (libopencc1.1, libopencc-data) read through its tool
  opencc libopencc-data
  # tools/screenshot.sh
  xvfb xauth xdotool imagemagick x11-utils openbox
  # runtime: Chinese fonts for screen and PDF, Qt's own texts in Chinese
  fonts-noto-cjk fontconfig xdg-utils qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
# Release without debug information keeps a clean CI build well inside its time.
BUILD_TYPE=${BUILD_TYPE:-Release}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
