#!/usr/bin/env bash
# Redraws the README's pictures of the Worlds, docs/images/NAME.png for every
# worlds/NAME.dat (the two default Worlds and the pack), and of a few Worlds
# that guyworld-worldgen makes, docs/images/grade-G.png for seed 1 at grade
# G, with guyworld-render. A test fails while they differ from what the
# Worlds now show.
#   scripts/render-worlds.sh [BUILD_DIR]    (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ge 1 ]; then
  build="$1"
else
  build=build/release
  cmake --preset release >/dev/null
fi
cmake --build "$build" --target guyworld-render guyworld-worldgen
mkdir -p docs/images
for name in M1-Norm M1-Hard; do
  if [ ! -f "worlds/$name.dat" ]; then
    echo "render-worlds: worlds/$name.dat is missing" >&2
    exit 1
  fi
done
for world in worlds/*.dat; do
  name="$(basename "$world" .dat)"
  "$build/guyworld-render" "$world" "docs/images/$name.png"
  echo "docs/images/$name.png"
done
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-render-XXXXXX")"
trap 'rm -rf "$work"' EXIT
for grade in 2 5 8 10; do
  "$build/guyworld-worldgen" --random --seed 1 --grade "$grade" "$work/world.dat" >/dev/null
  "$build/guyworld-render" "$work/world.dat" "docs/images/grade-$grade.png"
  echo "docs/images/grade-$grade.png"
done
