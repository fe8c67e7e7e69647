#!/usr/bin/env bash
# The performance table of README.md: the headless benchmarks (drawing a full
# playfield, reading and loading a World) and the window benchmark
# (scripts/bench-window.sh: start-up against a bare SDL window in the same
# run, peak memory, idle CPU, key latency, World 1's load time), measured on a
# release build, and the solver (scripts/bench-solver.sh: the real
# guyworld-solve on one core, time and peak memory), written between the
# perf markers of README.md (appended at its end when they are missing).
# Usage: scripts/perf-report.sh   (BUILD_DIR=dir, default build/release;
#        RUNS=N window runs, default 15; SOLVER_RUNS=N, default 5;
#        README=path; NO_README=1 only prints)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/release}"
runs="${RUNS:-15}"
readme="${README:-$root/README.md}"
begin_marker='<!-- perf:begin -->'
end_marker='<!-- perf:end -->'

# Always through the build, so the figures are of the sources as they are.
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "Configuring a release build in $build..."
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  { echo "$build is not a release build" >&2; exit 1; }
cmake --build "$build" --target guyworld guyworld_bench guyworld-solve >/dev/null
bench="$build/guyworld_bench"
[ -x "$bench" ] || { echo "no $bench: is Google Benchmark installed (libbenchmark-dev)?" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-perf-XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "Headless benchmarks..."
"$bench" --benchmark_filter='^BM_DrawPlayfield<|^BM_ReadWorldFile$|^BM_LoadWorld$|^BM_EditorFillsAWholeWorld$|^BM_AnswerDuringAnEndlessRead/' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_format=csv 2>/dev/null >"$work/headless.csv"

# The median of one benchmark, in ms.
headless_ms() {
  awk -F, -v name="\"$1_median\"" '$1 == name {
    scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1
    printf "%.3f\n", $3 * scale; found = 1 }
    END { exit !found }' "$work/headless.csv" ||
    { echo "no result for $1 in the benchmark output" >&2; exit 1; }
}
draw_ms="$(headless_ms 'BM_DrawPlayfield<WallClockHost>')"
draw_scripted_ms="$(headless_ms 'BM_DrawPlayfield<HeadlessHost>')"
read_ms="$(headless_ms BM_ReadWorldFile)"
load_headless_ms="$(headless_ms BM_LoadWorld)"
fill_ms="$(headless_ms BM_EditorFillsAWholeWorld)"
# Ctrl+Break during a read of /dev/zero; a close request during a 4 GB sparse file.
answer_zero_ms="$(headless_ms 'BM_AnswerDuringAnEndlessRead/0/0/iterations:30/manual_time')"
answer_sparse_ms="$(headless_ms 'BM_AnswerDuringAnEndlessRead/1/1/iterations:30/manual_time')"

echo "Window benchmark ($runs runs)..."
RUNS="$runs" GUYWORLD_BIN="$build/guyworld" BENCH_TOOLS_DIR="$build/bench-window" \
  BENCH_SUMMARY="$work/window.txt" "$root/scripts/bench-window.sh" | tee "$work/window.log"

echo "Solver benchmark..."
RUNS="${SOLVER_RUNS:-5}" SOLVE_BIN="$build/guyworld-solve" BENCH_SUMMARY="$work/solver.txt" \
  "$root/scripts/bench-solver.sh"

solver_figure() {
  awk -F= -v key="$1" '$1 == key { print $2; found = 1 } END { exit !found }' "$work/solver.txt" ||
    { echo "no $1 in the solver benchmark's summary" >&2; exit 1; }
}

figure() {
  awk -F= -v key="$1" '$1 == key { print $2; found = 1 } END { exit !found }' "$work/window.txt" ||
    { echo "no $1 in the window benchmark's summary" >&2; exit 1; }
}

# "met" or "missed" for VALUE against the upper LIMIT.
verdict() {
  awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "met" : "**missed**" }'
}

ratio="$(figure startup_ratio)"
memory_ratio="$(figure memory_ratio)"
loaded_ratio="$(figure memory_loaded_ratio)"
idle="$(figure idle_cpu_percent)"
idle_calibration="$(figure idle_cpu_calibration_percent)"
load="$(figure load_ms)"
taken="$(figure key_taken_ms)"
cpu="$(awk -F: '/^model name/ { sub(/^ +/, "", $2); print $2; exit }' /proc/cpuinfo)"

{
  echo "$begin_marker"
  echo "## Performance"
  echo
  echo "Written by \`scripts/perf-report.sh\` on $(date -u +%Y-%m-%d): a release build on"
  echo "${cpu:-an unknown CPU} ($(nproc) cores), the window on Xvfb $(figure screen) with software"
  echo "drawing, medians of $(figure runs) window runs and of 5 repetitions of each headless benchmark."
  echo
  echo "| Measure | Figure | Goal |"
  echo "|---|---|---|"
  printf "| Start-up, exec to the World prompt on the screen | %s ms; a bare SDL window: %s ms; ratio %s | ratio ≤ 1.2: %s |\n" \
    "$(figure startup_game_ms)" "$(figure startup_bare_ms)" "$ratio" "$(verdict "$ratio" 1.2)"
  printf "| Peak memory (VmHWM) at the World prompt | %s MiB; the bare window: %s MiB; ratio %s | ratio ≤ 1.5: %s |\n" \
    "$(figure hwm_game_mib)" "$(figure hwm_bare_mib)" "$memory_ratio" "$(verdict "$memory_ratio" 1.5)"
  printf "| Peak memory with World 1 loaded | %s MiB; ratio %s to the bare window | ratio ≤ 1.5: %s |\n" \
    "$(figure hwm_loaded_mib)" "$loaded_ratio" "$(verdict "$loaded_ratio" 1.5)"
  printf "| Idle CPU waiting for a key at the World prompt | %s %% of one core | ≤ 1 %%: %s |\n" \
    "$idle" "$(verdict "$idle" 1)"
  printf "| Idle CPU waiting for a key at Calibration | %s %% of one core | ≤ 1 %%: %s |\n" \
    "$idle_calibration" "$(verdict "$idle_calibration" 1)"
  printf "| World 1, Enter at the file prompt to the Calibration frame | %s ms (fastest %s, slowest %s) | ≤ 33 ms (two frames): %s |\n" \
    "$load" "$(figure load_min_ms)" "$(figure load_max_ms)" "$(verdict "$load" 33)"
  printf "| Key press to the key taken; to the frame that shows it | %s ms; %s ms | taken ≤ 2 ms: %s |\n" \
    "$taken" "$(figure key_shown_ms)" "$(verdict "$taken" 2)"
  printf "| Full playfield drawn, 2320 mixed tiles (headless, paced by the clock as in a window) | %s ms (%s ms on the scripted clock) | |\n" \
    "$draw_ms" "$draw_scripted_ms"
  printf "| World file read, 2320 values (headless) | %s ms | |\n" "$read_ms"
  printf "| World loaded: prompt, read and draw (headless) | %s ms | |\n" "$load_headless_ms"
  printf "| The editor's fill of a whole World, 2320 cells drawn and written a line each (headless) | %s ms | ≤ 50 ms: %s |\n" \
    "$fill_ms" "$(verdict "$fill_ms" 50)"
  answer_most="$(awk -v a="$answer_zero_ms" -v b="$answer_sparse_ms" 'BEGIN { print (a > b) ? a : b }')"
  printf "| Request to the ending during an endless World read: Ctrl+Break on /dev/zero; a close on a 4 GB sparse file (headless, real clock) | %s ms; %s ms | ≤ 100 ms: %s |\n" \
    "$answer_zero_ms" "$answer_sparse_ms" "$(verdict "$answer_most" 100)"
  for world in $(solver_figure solver_worlds); do
    key="$(printf "%s" "$world" | tr -c 'A-Za-z0-9\n' '_')"
    printf "| guyworld-solve %s, one core (median of %s runs) | %s: %s positions, %s s, peak %s MiB | ≤ 10 s and ≤ 1 GiB: %s |\n" \
      "$world" "$(solver_figure solver_runs)" "$(solver_figure "solver_${key}_answer")" \
      "$(solver_figure "solver_${key}_positions")" "$(solver_figure "solver_${key}_seconds")" \
      "$(solver_figure "solver_${key}_mib")" "$(solver_figure "solver_${key}_goal")"
  done
  echo "$end_marker"
} >"$work/table.md"

echo
cat "$work/table.md"
[ -n "${NO_README:-}" ] && exit 0

if grep -qF "$begin_marker" "$readme" && grep -qF "$end_marker" "$readme"; then
  awk -v begin="$begin_marker" -v end="$end_marker" -v table="$work/table.md" '
    $0 == begin { while ((getline line < table) > 0) print line; skip = 1; next }
    $0 == end { skip = 0; next }
    !skip { print }' "$readme" >"$work/readme.new"
else
  { cat "$readme"; echo; cat "$work/table.md"; } >"$work/readme.new"
fi
cat "$work/readme.new" >"$readme"
echo "README table written to $readme"
