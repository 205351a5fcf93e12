#!/usr/bin/env bash
# Sets up, builds everything and runs every test (unit and end-to-end). The benchmarks are
# not built here (configure with -DVALMOR_BENCH=ON for them; CI compiles them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALMOR_BENCH=OFF
cmake --build build
export LANG=C.UTF-8
cores=$(nproc)
# The unit tests keep the cores busy; the end-to-end scripts mostly wait for a terminal to
# answer, so several of them share a core.
ctest --test-dir build -L unit --output-on-failure -j"$cores"
ctest --test-dir build -L e2e --output-on-failure -j"$((cores * 4))"
