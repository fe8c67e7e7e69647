#!/usr/bin/env bash
# The performance table of README.md: the headless benchmarks (drawing a full
# playfield and the playfields of the shipped Worlds and of a World of Rocks,
# reading and loading a World) and the window benchmark
# (scripts/bench-window.sh: start-up and peak memory against a bare SDL
# window of the same size in the same run, idle CPU and wake-ups in every
# waiting state beside the bare window's, on X11 and on Wayland, a held
# key, key latency, World 1's load time), measured on a release build,
# written between the perf markers of README.md (appended at its end when
# they are missing). The solver has its own table, written by
# scripts/bench-solver.sh.
# Usage: scripts/perf-report.sh   (BUILD_DIR=dir, default build/release;
#        RUNS=N window runs, default 15; README=path; NO_README=1 only prints)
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
cmake --build "$build" --target guyworld guyworld_bench >/dev/null
bench="$build/guyworld_bench"
[ -x "$bench" ] || { echo "no $bench: is Google Benchmark installed (libbenchmark-dev)?" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-perf-XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "Headless benchmarks..."
"$bench" --benchmark_filter='^BM_DrawPlayfield<|^BM_DrawWorld/|^BM_ReadWorldFile$|^BM_LoadWorld$|^BM_EditorFillsAWholeWorld$|^BM_AnswerDuringAnEndlessRead/' \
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
draw_world1_ms="$(headless_ms BM_DrawWorld/World1)"
draw_world2_ms="$(headless_ms BM_DrawWorld/World2)"
draw_rocks_ms="$(headless_ms BM_DrawWorld/Rocks)"
read_ms="$(headless_ms BM_ReadWorldFile)"
load_headless_ms="$(headless_ms BM_LoadWorld)"
fill_ms="$(headless_ms BM_EditorFillsAWholeWorld)"
# Ctrl+Break during a read of /dev/zero; a close request during a 4 GB sparse file.
answer_zero_ms="$(headless_ms 'BM_AnswerDuringAnEndlessRead/0/0/iterations:30/manual_time')"
answer_sparse_ms="$(headless_ms 'BM_AnswerDuringAnEndlessRead/1/1/iterations:30/manual_time')"

echo "Window benchmark ($runs runs)..."
RUNS="$runs" GUYWORLD_BIN="$build/guyworld" BENCH_TOOLS_DIR="$build/bench-window" \
  BENCH_SUMMARY="$work/window.txt" "$root/scripts/bench-window.sh" | tee "$work/window.log"

source "$root/scripts/report-tables.sh"
figure() { summary_figure "$work/window.txt" "$1"; }

ratio="$(figure startup_ratio)"
memory_ratio="$(figure memory_ratio)"
loaded_ratio="$(figure memory_loaded_ratio)"
load="$(figure load_ms)"
taken="$(figure key_taken_ms)"
cpu="$(awk -F: '/^model name/ { sub(/^ +/, "", $2); print $2; exit }' /proc/cpuinfo)"
idle_seconds="$(figure idle_seconds)"

# The waiting states of the idle rows, by their names in the summary.
declare -A state_names=(
  [prompt]="World prompt" [file_prompt]="file prompt" [calibration]="Calibration"
  [play]="play" [editor]="editor" [pause]="pause"
)

{
  echo "$begin_marker"
  echo "## Performance"
  echo
  echo "Written by \`scripts/perf-report.sh\` on $(date -u +%Y-%m-%d): a release build on"
  echo "${cpu:-an unknown CPU} ($(nproc) cores), the window on Xvfb $(figure screen) with software"
  echo "drawing (the Wayland rows: on a compositor, weston, nested on that Xvfb), medians of"
  echo "$(figure runs) window runs and of 5 repetitions of each headless benchmark."
  echo "Each floor is a bare SDL program measured in the same run: a window of the game's size"
  echo "opened and drawn by the same calls, then waiting in SDL's own wait."
  echo
  echo "| Measure | Figure | Goal |"
  echo "|---|---|---|"
  printf "| Start-up, exec to the World prompt on the screen | %s ms; the bare window: %s ms; ratio %s (fastest runs: %s ms; %s ms; ratio %s) | ratio ≤ 1.1: %s |\n" \
    "$(figure startup_game_ms)" "$(figure startup_bare_ms)" "$ratio" "$(figure startup_game_min_ms)" \
    "$(figure startup_bare_min_ms)" "$(figure startup_min_ratio)" "$(verdict "$ratio" 1.1)"
  printf "| Peak memory (VmHWM) at the World prompt | %s MiB; the bare window: %s MiB; ratio %s | |\n" \
    "$(figure hwm_game_mib)" "$(figure hwm_bare_mib)" "$memory_ratio"
  printf "| Peak memory with World 1 loaded | %s MiB; the bare window: %s MiB; ratio %s | ratio ≤ 1.2: %s |\n" \
    "$(figure hwm_loaded_mib)" "$(figure hwm_bare_mib)" "$loaded_ratio" "$(verdict "$loaded_ratio" 1.2)"
  # The X11 rows, then the Wayland rows (summary keys idle_wayland_...).
  for display in "" wayland_; do
    where=""
    [ -n "$display" ] && where=" on Wayland"
    for state in prompt file_prompt calibration play editor pause; do
      cpu_state="$(figure "idle_${display}cpu_${state}_percent")"
      wakes="$(figure "idle_${display}wakeups_${state}_per_s")"
      printf "| Idle%s over %s s at the %s: CPU; wake-ups | %s %% of one core; %s a second (bare window: %s %%; %s) | 0.0 %%, ≤ 1 a second: %s |\n" \
        "$where" "$idle_seconds" "${state_names[$state]}" "$cpu_state" "$wakes" \
        "$(figure "idle_${display}cpu_bare_percent")" "$(figure "idle_${display}wakeups_bare_per_s")" \
        "$(awk -v c="$cpu_state" -v w="$wakes" 'BEGIN { print (c < 0.05 && w <= 1) ? "met" : "**missed**" }')"
    done
  done
  printf "| A held key, %s repeats a second: wake-ups | %s a second (bare window: %s) | no more than the repeats: %s |\n" \
    "$(figure held_repeats_per_s)" "$(figure held_game_wakeups_per_s)" "$(figure held_bare_wakeups_per_s)" \
    "$(verdict "$(figure held_game_wakeups_per_s)" "$(awk -v r="$(figure held_repeats_per_s)" 'BEGIN { print r * 1.1 + 1 }')")"
  printf "| World 1, Enter at the file prompt to the Calibration frame | %s ms (fastest %s, slowest %s) | ≤ 33 ms (two frames): %s |\n" \
    "$load" "$(figure load_min_ms)" "$(figure load_max_ms)" "$(verdict "$load" 33)"
  printf "| Key press to the key taken; to the frame that shows it | %s ms; %s ms | taken ≤ 2 ms: %s |\n" \
    "$taken" "$(figure key_shown_ms)" "$(verdict "$taken" 2)"
  printf "| Playfield of World 1 drawn (headless, paced by the clock as in a window) | %s ms | ≤ 0.4 ms: %s |\n" \
    "$draw_world1_ms" "$(verdict "$draw_world1_ms" 0.4)"
  printf "| Playfield of World 2 drawn (the same) | %s ms | ≤ 0.4 ms: %s |\n" \
    "$draw_world2_ms" "$(verdict "$draw_world2_ms" 0.4)"
  printf "| Playfield of Rocks only drawn (the same) | %s ms | ≤ 1 ms: %s |\n" \
    "$draw_rocks_ms" "$(verdict "$draw_rocks_ms" 1)"
  printf "| Full playfield drawn, 2320 mixed tiles (the same) | %s ms (%s ms on the scripted clock) | |\n" \
    "$draw_ms" "$draw_scripted_ms"
  printf "| World file read, 2320 values (headless) | %s ms | |\n" "$read_ms"
  printf "| World loaded: prompt, read and draw (headless) | %s ms | |\n" "$load_headless_ms"
  printf "| The editor's fill of a whole World, 2320 cells drawn and written a line each (headless) | %s ms | ≤ 50 ms: %s |\n" \
    "$fill_ms" "$(verdict "$fill_ms" 50)"
  answer_most="$(awk -v a="$answer_zero_ms" -v b="$answer_sparse_ms" 'BEGIN { print (a > b) ? a : b }')"
  printf "| Request to the ending during an endless World read: Ctrl+Break on /dev/zero; a close on a 4 GB sparse file (headless, real clock) | %s ms; %s ms | ≤ 100 ms: %s |\n" \
    "$answer_zero_ms" "$answer_sparse_ms" "$(verdict "$answer_most" 100)"
  echo "$end_marker"
} >"$work/table.md"

echo
cat "$work/table.md"
[ -n "${NO_README:-}" ] && exit 0

write_readme_table "$readme" "$begin_marker" "$end_marker" "$work/table.md"
