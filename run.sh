#!/usr/bin/env bash
# Sets up, builds and plays ladle. Without a display the bot plays ten game minutes headless.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ladle-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target ladle
args=("$@")
if [ ${#args[@]} -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; running headless"
  args=(--headless --autoplay --minutes 10 --speed 8)
fi
exec ./build/ladle "${args[@]}"
