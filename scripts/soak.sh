#!/usr/bin/env bash
# A long soak outside CI: SEEDS sessions (default 20) of MINUTES game minutes (default 600) at speed
# 8, each from a fresh data folder, JOBS at a time (default half the cores), printing per seed the
# wall time of its slowest frame, its peak memory and the errors it logged, then the worst of all.
# Keep the last output in docs/soak.md with date and machine.
#   scripts/soak.sh [SEEDS] [MINUTES] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
minutes="${2:-600}"
jobs="${3:-$(( ($(nproc) + 1) / 2 ))}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ladle >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp build/ladle "$work/ladle"  # a rebuild during the soak leaves its runs alone

# One seed: GNU time's %M is the peak resident set in KiB; the run prints its slowest frame.
run_seed() {
  local seed=$1 rc=0
  /usr/bin/time -f '%M %e' -o "$work/time$seed" "$work/ladle" --headless --autoplay --minutes "$minutes" --speed 8 \
    --seed "$seed" --data-dir "$work/data$seed" --csv "$work/run$seed.csv" >"$work/out$seed" 2>&1 || rc=$?
  echo "$rc" >"$work/rc$seed"
}

echo "soak: $seeds seeds of $minutes game minutes at speed 8, $jobs at a time, $(date -u +%Y-%m-%dT%H:%MZ)," \
  "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
running=0
for seed in $(seq 1 "$seeds"); do
  run_seed "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

worst_frame=0 worst_rss=0 total_errors=0 failed=0
for seed in $(seq 1 "$seeds"); do
  read -r rss wall < <(tail -n 1 "$work/time$seed")
  rc=$(cat "$work/rc$seed" 2>/dev/null || echo '?')
  errors=$(sed -n 's/^errors logged \([0-9]*\)$/\1/p' "$work/out$seed")
  slowest=$(sed -n 's/^slowest frame \([0-9.]*\) ms.*$/\1/p' "$work/out$seed")
  slowest=${slowest:-"?"}
  which=$(sed -n 's/^slowest frame [0-9.]* ms (frame \([0-9]*\))$/\1/p' "$work/out$seed")
  printf 'seed %3d: wall %6.1f s, slowest frame %6s ms (frame %s), peak memory %7d KiB, errors %s\n' \
    "$seed" "$wall" "$slowest" "${which:-?}" "$rss" "${errors:-?}"
  if [ "$rc" != 0 ] || [ -z "$errors" ]; then
    failed=$((failed + 1))
    echo "  run failed (exit $rc):"
    tail -n 5 "$work/out$seed" | sed 's/^/    /'
  fi
  grep -E '^  [0-9]+x ' "$work/out$seed" || true  # the error kinds the run logged
  [ "$rss" -gt "$worst_rss" ] && worst_rss=$rss
  if [ "$slowest" != "?" ] && awk "BEGIN{exit !($slowest > $worst_frame)}"; then worst_frame=$slowest; fi
  total_errors=$((total_errors + ${errors:-0}))
done
echo "soak: slowest frame $worst_frame ms, peak memory $worst_rss KiB, errors $total_errors, failed runs $failed"
[ "$failed" -eq 0 ] && [ "$total_errors" -eq 0 ]
