#!/usr/bin/env bash
# Sets up, builds and starts VALMOR in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target valmor
exec build/valmor "$@"
