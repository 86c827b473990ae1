#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12 (as root).
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config
  # The linker the builds use (CMakeLists.txt): much faster than ld on the large test binaries.
  mold
  qt6-base-dev libgl-dev qt6-translations-l10n qt6-pdf-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libxlsxwriter-dev libsodium-dev qtkeychain-qt6-dev
  libcurl4-openssl-dev qt6-serialport-dev python3-aiosmtpd
  # Price and cost charts (Qt Charts needs the OpenGL module's CMake files, which its package does
  # not pull in); bar codes drawn on labels; the tests read the printed bar codes back.
  qt6-charts-dev libqt6opengl6-dev libzint-dev libzbar-dev
  # The report charts are exported as SVG.
  qt6-svg-dev
  # The customer's location is picked on a page shown in a web view.
  qt6-webengine-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils
  # The prints and reports are laid out in Arial; Liberation Sans has its metrics, so a page lays
  # out as designed (without it Arial falls back to a wider face and columns get cut).
  fonts-liberation
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
