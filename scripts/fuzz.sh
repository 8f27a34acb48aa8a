#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, LADLE_FUZZ=ON) and runs each for SECONDS (default 60), seeded
# from the shipped content, the test fixtures and the inputs kept under tests/fixtures/fuzz/.
# A crash or hang stops that target and leaves its input in build-fuzz/findings/<target>/; keep it
# under tests/fixtures/fuzz/<target>/ once fixed, so the replay test checks it in every build.
# LADLE_LOW_DISK=1 removes the build folder afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir="${LADLE_FUZZ_BUILD:-build-fuzz}"
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -g0" -DLADLE_FUZZ=ON -DLADLE_DESKTOP=OFF -DLADLE_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target ladle_fuzzers >/dev/null

assets=content/Assets/GameAssets
corpus="$dir/corpus"
rm -rf "$corpus"
# seed TARGET SELECTOR FILE...: each file behind one selector byte (given as three octal digits).
seed() {
  local target=$1 selector=$2; shift 2
  mkdir -p "$corpus/$target"
  for f in "$@"; do
    [ -f "$f" ] || continue
    { printf "\\$selector"; cat "$f"; } >"$corpus/$target/$selector-$(echo "$f" | tr '/' '_')"
  done
}
# The selector of a table is its place in the start-up list (game/data/data_tables.h).
i=0
for t in ItemBase CharacterBase CharacterUpgradeBase CharacterPrefab StageBase UnlockBase NpcBase Cloth \
  Fishing BuildUpgradeBase Const Audio Makewine PriceTag Steer SpecialPlay Wonder SkinSheet Words Dance \
  Locus archives Entry Evaluate; do
  seed data_tables "$(printf '%03o' $i)" "$assets/Configs/Tables/$t.txt"
  i=$((i + 1))
done
mapfile -t scenes < <(find "$assets/Scenes" -name '*.json' -size -256k)
mapfile -t templates < <(find "$assets/Prefabs" "$assets/UI" tests/fixtures -name '*.json' -size -256k)
seed scene_files 001 "${scenes[@]}"
seed scene_files 000 "${templates[@]}"
for target in data_tables stored_records scene_files bridge_messages resource_update; do
  mkdir -p "$corpus/$target" "$dir/findings/$target"
  cp tests/fixtures/fuzz/$target/* "$corpus/$target/" 2>/dev/null || true
done

status=0
for target in data_tables stored_records scene_files bridge_messages resource_update; do
  echo "== fuzz $target for ${seconds}s =="
  # Findings go to their own folder, so the corpus stays what seeded the run.
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz_$target" -seed="${LADLE_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$target/" "$dir/corpus/$target" 2>"$dir/$target.log"; then
    echo "fuzz $target: found a crash or hang, input in $dir/findings/$target/ (log $dir/$target.log)"
    tail -n 40 "$dir/$target.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$dir/$target.log" | tr '\n' ' '
    echo
  fi
done
if [ "${LADLE_LOW_DISK:-0}" = 1 ]; then
  rm -rf "$dir"
fi
exit $status
