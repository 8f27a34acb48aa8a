#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI), then sums up the figures that matter: a frame of
# the street as a share of a 60 fps frame and how it grows with the walkers, table loading against
# reading the bytes, one store save, one path query; both streets at play with their real cast, the
# second with every side activity running; start-up to the first frame in play against reading the
# content. Extra arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ladle-ccache}"
# The one Release build folder that ./run.sh uses too.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLADLE_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)" --target ladle_bench
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
./build/ladle_bench --benchmark_out="$out" --benchmark_out_format=csv "$@"

# The CSV rows: name,iterations,real_time,cpu_time,time_unit,...; times converted to microseconds.
awk -F, '
  function us(t, unit) { return unit == "ns" ? t / 1000 : unit == "ms" ? t * 1000 : unit == "s" ? t * 1e6 : t }
  /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); col[h] = i } }
  /^"?BM_/ {
    name = $1; gsub(/"/, "", name)
    if (("error_occurred" in col) && $col["error_occurred"] == "true") { failed[name] = $col["error_message"]; next }
    # The street frames name their cast in the label: "guests=12 staff=6 ...".
    if (("label" in col) && $col["label"] ~ /guests=/) {
      label = $col["label"]; gsub(/"/, "", label)
      n = split(label, pairs, " ")
      for (w = 1; w <= n; ++w) { split(pairs[w], kv, "="); cast[name, kv[1]] = kv[2] }
    }
    # The street frames are run three times; their median stands for them.
    if (name ~ /^BM_StreetFrame.*_median$/) { sub(/_median$/, "", name); t[name] = us($4, $5); wall[name] = us($3, $5); next }
    if (name ~ /_BigO$|_RMS$|_mean$|_median$|_stddev$|_cv$/) next
    t[name] = us($4, $5)
    wall[name] = us($3, $5)
  }
  END {
    print ""
    print "== summary (CPU time) =="
    frame = 1000000 / 60
    for (n = 10; n <= 200; n = (n == 10 ? 50 : 200)) {
      k = "BM_SceneFrame/" n
      if (k in t) printf "street frame, %3d walkers: %8.1f us = %.4f of a 16.7 ms frame\n", n, t[k], t[k] / frame
      if (n == 200) break
    }
    if (("BM_SceneFrame/10" in t) && ("BM_SceneFrame/200" in t)) {
      g = t["BM_SceneFrame/200"] / t["BM_SceneFrame/10"]
      printf "growth from 10 to 200 walkers: x%.1f for x20 walkers (%s)\n", g, g <= 20 ? "no worse than linear" : "WORSE THAN LINEAR"
    }
    for (n = 50; n <= 1000; n = (n == 50 ? 200 : n == 200 ? 1000 : 1001)) {
      k = "BM_TriggerPass/" n
      if (k in t) printf "trigger pass, %4d bodies: %8.1f us, %.3f us a body\n", n, t[k], t[k] / n
    }
    if (("BM_TriggerPass/50" in t) && ("BM_TriggerPass/1000" in t)) {
      g = (t["BM_TriggerPass/1000"] / 1000) / (t["BM_TriggerPass/50"] / 50)
      printf "trigger pass cost a body at 1,000 against 50 bodies: x%.2f (%s)\n", g, g <= 2 ? "linear" : "WORSE THAN LINEAR"
    }
    if (("BM_LoadAllTables" in t) && ("BM_ReadTableBytes" in t))
      printf "24 tables: load %.0f us, read the same bytes %.0f us (loading takes x%.1f the reading)\n", t["BM_LoadAllTables"], t["BM_ReadTableBytes"], t["BM_LoadAllTables"] / t["BM_ReadTableBytes"]
    if ("BM_SaveLateGameProfile" in t) printf "one store save of a late-game profile: %.1f us (%.1f us of wall time)\n", t["BM_SaveLateGameProfile"], wall["BM_SaveLateGameProfile"]
    if (("BM_SaveLateGameProfile" in t) && ("BM_BareSqliteTransaction" in t))
      printf "the save against a bare SQLite transaction of the same rows: x%.1f (wall time)\n", wall["BM_SaveLateGameProfile"] / wall["BM_BareSqliteTransaction"]
    s1 = "BM_StreetFrame/1/iterations:600/repeats:3"; s2 = "BM_StreetFrame/2/iterations:600/repeats:3"
    if (s1 in t) printf "first street at play, its ordinary cast: %8.1f us = %.4f of a 16.7 ms frame\n", t[s1], t[s1] / frame
    if (s2 in t) printf "second street, every activity and its full cast: %8.1f us = %.4f of a 16.7 ms frame\n", t[s2], t[s2] / frame
    for (k = 1; k <= 2; ++k) {
      n = k == 1 ? s1 : s2
      if ((n, "guests") in cast) printf "  street %d cast: %d guests, %d staff, %d viewers, %d thief, %d grasshoppers\n", k, cast[n, "guests"], cast[n, "staff"], cast[n, "viewers"], cast[n, "thieves"], cast[n, "grasshoppers"]
    }
    for (n in failed) printf "FAILED %s: %s\n", n, failed[n]
    if ((s1 in t) && (s2 in t)) printf "the second street against the first: x%.1f\n", t[s2] / t[s1]
    if (("BM_StartupToFirstFrame" in t) && ("BM_ReadContentBytes" in t))
      printf "start-up to the first frame in play: %.0f ms (%.0f ms of wall time), reading the content %.1f ms (start-up takes x%.0f the reading)\n", t["BM_StartupToFirstFrame"] / 1000, wall["BM_StartupToFirstFrame"] / 1000, t["BM_ReadContentBytes"] / 1000, wall["BM_StartupToFirstFrame"] / wall["BM_ReadContentBytes"]
    if ("BM_NavPathAcrossTheStreet" in t) printf "one path query across the street: %.2f us\n", t["BM_NavPathAcrossTheStreet"]
  }' "$out"
