#!/usr/bin/env bash
# Installs what is needed, builds and starts Tavra on its default data folder
# ($TAVRA_DIR if set, else ~/.local/share/tavra). Only the program is built here, in build-programa/: the
# test programs are built by scripts/test.sh, so a first start does not wait for them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
TAVRA_TESTS=OFF TAVRA_BUILD_DIR=build-programa scripts/build.sh
exec build-programa/src/app/tavra "$@"
