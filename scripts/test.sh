#!/usr/bin/env bash
# Sets up, builds everything and runs every test (unit and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
export LANG=C.UTF-8
ctest --test-dir build --output-on-failure -j2
