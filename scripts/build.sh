#!/usr/bin/env bash
# Configures and builds Tavra into build/ (tests included unless TAVRA_TESTS=OFF); TAVRA_BUILD_DIR names
# another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${TAVRA_BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DTAVRA_TESTS="${TAVRA_TESTS:-ON}" ${TAVRA_CMAKE_ARGS:-}
cmake --build "$dir" --parallel "${TAVRA_JOBS:-$(nproc)}"
