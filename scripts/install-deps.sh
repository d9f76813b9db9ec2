#!/usr/bin/env bash
# Installs the Debian packages Tavra needs to build, run and test.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ lld pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-webengine-dev
  libsqlite3-dev sqlite3 libxlsxwriter-dev libzint-dev libqpdf-dev mdbtools-dev mdbtools
  fonts-liberation cups-client cups-daemon libcups2-dev qt6-translations-l10n
  poppler-utils ghostscript zbar-tools unzip clang-format
  libx11-dev libxcb1-dev libxtst-dev xvfb openbox x11-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
