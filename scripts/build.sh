#!/usr/bin/env bash
# Configures and builds Tavra into build/ (tests included unless TAVRA_TESTS=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DTAVRA_TESTS="${TAVRA_TESTS:-ON}" ${TAVRA_CMAKE_ARGS:-}
cmake --build build --parallel "$(nproc)"
