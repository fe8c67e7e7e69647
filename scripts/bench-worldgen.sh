#!/usr/bin/env bash
# The generator benchmark: guyworld-worldgen --random for every grade and
# SEEDS seeds (1 to SEEDS), each run on one core (taskset) under GNU time:
# the median and the slowest wall time of a grade, its efforts (moves + 2 x
# pushes of the proven shortest solution) and its shares of dead ends. The
# goal: every World made within 10 s on one core. Writes the README's table.
# Usage: scripts/bench-worldgen.sh   (SEEDS=N, default 10; WORLDGEN_BIN=path;
#        README=FILE to write the table elsewhere, README=- for none)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${SEEDS:-10}"
worldgen="${WORLDGEN_BIN:-$root/build/release/guyworld-worldgen}"
readme="${README:-$root/README.md}"
if [ ! -x "$worldgen" ]; then
  echo "Building the release generator..."
  (cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target guyworld-worldgen >/dev/null)
fi
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (the time package)" >&2; exit 1; }
source "$root/scripts/report-tables.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-worldgen-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
core="$(($(nproc) - 1))"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
range() { sort -g | awk 'NR == 1 { low = $1 } { high = $1 } END { print low "–" high }'; }

{
  echo "| Grade | Effort (moves + 2 × pushes) | Dead ends | Code | Time, median (slowest) | Goal |"
  echo "|---|---|---|---|---|---|"
} >"$work/table.md"
printf "%-6s %-12s %-14s %-10s %-18s %s\n" Grade Effort "Dead ends %" Code "Time s (slowest)" Goal
for grade in $(seq 1 10); do
  : >"$work/times"; : >"$work/efforts"; : >"$work/shares"; : >"$work/codes"
  for seed in $(seq "$seeds"); do
    taskset -c "$core" /usr/bin/time -f "%e" -o "$work/time" \
      "$worldgen" --random --seed "$seed" --grade "$grade" "$work/world.dat" >"$work/out"
    tail -n1 "$work/time" >>"$work/times"
    sed -n 's/.*: effort \([0-9]*\) .*/\1/p' "$work/out" >>"$work/efforts"
    sed -n 's/.*dead ends \([0-9.]*\) %.*/\1/p' "$work/out" >>"$work/shares"
    sed -n 's/^Code: //p' "$work/out" | awk '{ print length($0) }' >>"$work/codes"
  done
  time_median="$(median <"$work/times")"
  time_worst="$(sort -g "$work/times" | tail -n1)"
  efforts="$(range <"$work/efforts")"
  shares="$(range <"$work/shares")"
  codes="$(range <"$work/codes")"
  goal="$(verdict "$time_worst" 10)"
  printf "%-6s %-12s %-14s %-10s %-18s %s\n" "$grade" "$efforts" "$shares" "$codes" \
    "$time_median ($time_worst)" "$goal"
  echo "| $grade | $efforts | $shares % | $codes characters | $time_median s ($time_worst s) | ≤ 10 s: $goal |" \
    >>"$work/table.md"
done

if [ "$readme" != "-" ]; then
  begin_marker="<!-- worldgen:begin -->"
  end_marker="<!-- worldgen:end -->"
  {
    echo "$begin_marker"
    echo "Written by \`scripts/bench-worldgen.sh\` on $(date +%Y-%m-%d): seeds 1 to $seeds of every"
    echo "grade, each World made by the release \`guyworld-worldgen\` on one core of"
    echo "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1 | sed 's/ [0-9]*-Core Processor//') ($(nproc) cores); ranges over the seeds."
    echo
    cat "$work/table.md"
    echo "$end_marker"
  } >"$work/block.md"
  write_readme_table "$readme" "$begin_marker" "$end_marker" "$work/block.md"
fi
