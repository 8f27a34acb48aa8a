#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ladle-ccache}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLADLE_DESKTOP=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target ladle_bench
./build-bench/ladle_bench "$@"
