#!/usr/bin/env bash
# Installs what is needed, builds and starts Tavra on its default data folder
# ($TAVRA_DIR if set, else ~/.local/share/tavra).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/tavra "$@"
