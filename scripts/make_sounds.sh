#!/usr/bin/env bash
# Writes a short placeholder .ogg for every sound of the Audio table, so the desktop build is not
# silent before real sounds are shipped. Needs sox (Debian: sox libsox-fmt-base). Existing files are
# kept; pass --force to write them all again.
set -euo pipefail
cd "$(dirname "$0")/.."
table=content/Assets/GameAssets/Configs/Tables/Audio.txt
out=content/Assets/GameAssets/Sounds
force=${1:-}
command -v sox >/dev/null || { echo "make_sounds: sox is not installed" >&2; exit 1; }
mkdir -p "$out"

# Column 3 of the data rows is the sound's name; rows starting with '#' are headers.
grep -v '^#' "$table" | cut -f3 | while read -r name; do
  [ -n "$name" ] || continue
  file="$out/$name.ogg"
  [ -e "$file" ] && [ "$force" != "--force" ] && continue
  # A stable pitch per name, so each sound is told apart by ear.
  sum=$(printf '%s' "$name" | cksum | cut -d' ' -f1)
  pitch=$((440 + sum % 660))
  case "$name" in
    bgm_*|stage_music)  # a soft looping chord
      sox -q -n -r 22050 -c 1 "$file" synth 4 sine $((pitch / 2)) sine $((pitch * 5 / 8)) sine $((pitch * 3 / 4)) \
        remix - tremolo 0.5 40 vol 0.25 ;;
    *_loop)
      sox -q -n -r 22050 -c 1 "$file" synth 0.5 sine "$pitch" tremolo 8 60 vol 0.4 ;;
    *)
      sox -q -n -r 22050 -c 1 "$file" synth 0.18 sine "$pitch-$((pitch * 3 / 2))" fade 0 0.18 0.08 vol 0.5 ;;
  esac
done
echo "make_sounds: $(ls "$out"/*.ogg | wc -l) sounds in $out"
