#!/usr/bin/env bash
# A long soak outside CI: SEEDS sessions (default 20) of MINUTES game minutes (default 600) at speed
# 8, each from a fresh data folder, printing per seed the slowest frame, the peak memory and the
# errors logged, then the worst of all. Keep the last output in docs/soak.md with date and machine.
#   scripts/soak.sh [SEEDS] [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
minutes="${2:-600}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ladle >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "soak: $seeds seeds of $minutes game minutes at speed 8, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores"
worst_frame=0 worst_rss=0 total_errors=0
for seed in $(seq 1 "$seeds"); do
  # GNU time's %M is the peak resident set in KiB; the CSV's frame column gives the slowest frame.
  /usr/bin/time -f '%M %e' -o "$work/time" ./build/ladle --headless --autoplay --minutes "$minutes" --speed 8 \
    --seed "$seed" --data-dir "$work/data$seed" --csv "$work/run$seed.csv" >"$work/out$seed" 2>&1 || true
  read -r rss wall < <(tail -n 1 "$work/time")
  errors=$(sed -n 's/^errors logged \([0-9]*\)$/\1/p' "$work/out$seed")
  errors=${errors:-"run failed"}
  slowest=$(sed -n 's/^slowest frame \([0-9.]*\) ms$/\1/p' "$work/out$seed")
  slowest=${slowest:-"?"}  # printed only by an executable that times its frames
  printf 'seed %3d: wall %6.1f s, peak memory %6d KiB, slowest frame %s ms, errors %s\n' \
    "$seed" "$wall" "$rss" "$slowest" "$errors"
  grep -E '^  [0-9]+x ' "$work/out$seed" || true
  [ "$rss" -gt "$worst_rss" ] && worst_rss=$rss
  if [ "$slowest" != "?" ] && awk "BEGIN{exit !($slowest > $worst_frame)}"; then worst_frame=$slowest; fi
  if [[ "$errors" =~ ^[0-9]+$ ]]; then total_errors=$((total_errors + errors)); else total_errors=$((total_errors + 1)); fi
done
echo "soak: slowest frame $worst_frame ms, peak memory $worst_rss KiB, errors $total_errors"
