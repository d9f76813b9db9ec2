#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/format.sh --check
TAVRA_CMAKE_ARGS="-DTAVRA_WERROR=ON ${TAVRA_CMAKE_ARGS:-}" scripts/build.sh
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
