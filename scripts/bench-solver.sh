#!/usr/bin/env bash
# The solver benchmark: the real guyworld-solve on every shipped World and on
# the harder rooms of bench/worlds, each run RUNS times on one core (taskset)
# under GNU time: the median wall time, the peak resident memory (VmHWM, the
# most of the runs), the positions it stored and its answer. The goal for
# each World: answered (a solution or "not winnable") within 10 s and 1 GiB.
# Usage: scripts/bench-solver.sh   (RUNS=N, default 5; SOLVE_BIN=path;
#        BENCH_SUMMARY=FILE for the figures as NAME=VALUE lines)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-5}"
solve="${SOLVE_BIN:-$root/build/release/guyworld-solve}"
if [ ! -x "$solve" ]; then
  echo "Building the release solver..."
  (cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target guyworld-solve >/dev/null)
fi
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (the time package)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-solver-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
summary="${BENCH_SUMMARY:-$work/summary.txt}"
: >"$summary"
# The last core, which other work on the machine is least likely to hold.
core="$(($(nproc) - 1))"

# Every shipped World (the defaults and the pack), then the harder rooms.
worlds=("$root"/worlds/*.dat "$root"/bench/worlds/*.txt)
printf "%-12s %-14s %12s %10s %10s  %s\n" World Answer Positions "Time (s)" "Peak MiB" Goal
for world in "${worlds[@]}"; do
  name="$(basename "$world")"
  name="${name%.*}"
  times=()
  peak=0
  answer=""
  positions=""
  for _ in $(seq "$runs"); do
    status=0
    taskset -c "$core" /usr/bin/time -f "%e %M" -o "$work/time" \
      "$solve" "$world" >"$work/out" 2>/dev/null || status=$?
    # GNU time puts "Command exited with non-zero status N" first then.
    read -r seconds kib < <(tail -n1 "$work/time")
    times+=("$seconds")
    [ "$kib" -gt "$peak" ] && peak="$kib"
    case "$status" in
      0) answer="winnable" ;;
      1) answer="not winnable" ;;
      *) answer="gave up" ;;
    esac
    positions="$(sed -n 's/.*[Pp]ositions explored: \([0-9]*\).*/\1/p' "$work/out")"
  done
  median="$(printf "%s\n" "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
  mib="$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
  goal="$(awk -v t="$median" -v k="$peak" -v a="$answer" \
    'BEGIN { print (a != "gave up" && t <= 10 && k <= 1048576) ? "met" : "**missed**" }')"
  printf "%-12s %-14s %12s %10s %10s  %s\n" "$name" "$answer" "$positions" "$median" "$mib" "$goal"
  key="$(printf "%s" "$name" | tr -c 'A-Za-z0-9\n' '_')"
  {
    echo "solver_${key}_answer=$answer"
    echo "solver_${key}_positions=$positions"
    echo "solver_${key}_seconds=$median"
    echo "solver_${key}_mib=$mib"
    echo "solver_${key}_goal=$goal"
  } >>"$summary"
done
echo "solver_runs=$runs" >>"$summary"
echo "solver_worlds=$(for w in "${worlds[@]}"; do b="$(basename "$w")"; printf "%s " "${b%.*}"; done)" >>"$summary"
