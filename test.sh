#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, then again under AddressSanitizer + UBSan.
# LADLE_LOW_DISK=1 (set by CI) turns the compiler cache off and removes each build once its tests pass,
# so a small disk holds only one build at a time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ladle-ccache}"
low_disk="${LADLE_LOW_DISK:-0}"
sanitize_debug="-O1 -g1"
if [ "$low_disk" = 1 ]; then
  export CCACHE_DISABLE=1
  # Sanitized objects are large; without line tables the reports still name every function.
  sanitize_debug="-O1 -g0"
fi

# run_suite DIR TARGET REPEAT TIMEOUT FILTER CMAKE-ARGS...: TARGET "all" builds everything. Beside
# CTest's process per test (each within TIMEOUT seconds), the test binary runs as one process in
# shuffled order (REPEAT times over, the tests FILTER picks), so state that one test or one game
# leaves behind cannot hide. That pass is single-threaded, so it runs while CTest fills the others.
run_suite() {
  local dir=$1 target=$2 repeat=$3 limit=$4 filter=$5; shift 5
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
  (cd "$dir" && exec timeout 1200 ./ladle_tests --gtest_shuffle "--gtest_repeat=$repeat" "--gtest_filter=$filter" \
    --gtest_brief=1 >single_process.log 2>&1) &
  local single=$! status=0
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout "$limit") || status=1
  if wait "$single"; then
    grep -a -E '^\[  PASSED  \]' "$dir/single_process.log" || true
  else
    echo "the single-process shuffled run failed:"
    grep -a -E 'FAILED|Failure|ERROR: AddressSanitizer|runtime error' "$dir/single_process.log" | head -40 || true
    tail -n 40 "$dir/single_process.log"
    status=1
  fi
  [ "$status" = 0 ] || exit 1
  if [ "$low_disk" = 1 ]; then
    rm -rf "$dir"
  fi
}

echo "== build and test =="
# No debug info in the test builds: it is most of their size on disk and the tests do not need it.
# The long street plays (each already runs applications one after another) are left to CTest in the
# single-process passes, which would otherwise wait on them one at a time for minutes.
long_plays='*E2E*:StreetEdges.*:*WholeGame*'
run_suite build all 2 300 "-$long_plays" -DCMAKE_BUILD_TYPE=Release
echo "== build and test under AddressSanitizer + UBSan =="
# Only the test binary: the benchmarks are measured unsanitized and no test runs the executable here.
# A position-dependent binary carries no run-time relocation tables, a third of a sanitized one.
# The long street plays run ten times slower here: each gets more time under CTest.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan ladle_tests 1 900 "-$long_plays" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$sanitize_debug" \
  -DCMAKE_EXE_LINKER_FLAGS=-no-pie -DLADLE_SANITIZE=ON -DLADLE_DESKTOP=OFF -DLADLE_BENCH=OFF
echo "== fuzz every target briefly =="
# Only the fuzz targets are built here (clang, -O1, no debug info); fuzz.sh removes the folder on a low disk.
LADLE_LOW_DISK="$low_disk" bash scripts/fuzz.sh "${LADLE_FUZZ_SECONDS:-10}"
