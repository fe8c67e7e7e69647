#!/usr/bin/env bash
# The solver benchmark: the real guyworld-solve on every shipped World and on
# the corpus of rooms in bench/worlds (scripts/make-bench-worlds.py), each run
# RUNS times on one core (taskset) under GNU time: the median wall time, the
# peak resident memory (the most of the runs, VmHWM), the positions it stored
# and its answer. The goal for each World: answered (a solution or "not
# winnable") within 10 s and 1 GiB. Writes the README's solver table between
# its markers: a row for each shipped World and the corpus in a few rows,
# the corpus beside the tests' plain breadth-first search where that one
# finishes (guyworld_reference_check, built with the release tests), and
# what each of the search's techniques buys: the corpus run once more
# without it (guyworld-solve --without NAME), once each.
# Usage: scripts/bench-solver.sh   (RUNS=N, default 3; SOLVE_BIN=path;
#        BENCH_SUMMARY=FILE for the figures as NAME=VALUE lines;
#        WORLDS="a.txt b.dat" for other Worlds, without the techniques;
#        TECHNIQUES="pairs" for fewer, "" for none; REFERENCE_POSITIONS=N
#        for the plain search's limit, 0 for no check; README=path;
#        NO_README=1 only prints)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-3}"
solve="${SOLVE_BIN:-$root/build/release/guyworld-solve}"
readme="${README:-$root/README.md}"
if [ -z "${SOLVE_BIN:-}" ]; then
  echo "Building the release solver..."
  (cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target guyworld-solve guyworld_reference_check >/dev/null)
fi
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (the time package)" >&2; exit 1; }
source "$root/scripts/report-tables.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-solver-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
summary="${BENCH_SUMMARY:-$work/summary.txt}"
: >"$summary"
# The last core, which other work on the machine is least likely to hold.
core="$(($(nproc) - 1))"
# A run that outlasts this is stopped and counts as unanswered.
stop_after=60

if [ -n "${WORLDS:-}" ]; then
  read -r -a worlds <<<"$WORLDS"
else
  worlds=("$root"/worlds/*.dat "$root"/bench/worlds/*.txt)
fi
# measure PREFIX RUNS WORLD... -- ARGUMENT...: runs guyworld-solve ARGUMENT...
# on each World RUNS times and writes PREFIX-named figures to the summary:
# each World's, and the corpus's (how many answered, how many proved
# shortest, the median and the slowest time, the most memory, the positions
# stored and the moves of the answers over all its rooms).
measure() {
  local prefix="$1" times_run="$2"
  shift 2
  local list=()
  while [ "$1" != -- ]; do list+=("$1"); shift; done
  shift
  printf "%-28s %-48s %10s %9s %9s  %s\n" World Answer Positions "Time (s)" "Peak MiB" Goal
  : >"$work/corpus"
  local world name times peak answer positions status seconds kib moves median mib answered goal key proved
  for world in "${list[@]}"; do
    name="$(basename "$world")"
    name="${name%.*}"
    times=()
    peak=0
    answer=""
    positions=""
    moves=""
    for _ in $(seq "$times_run"); do
      status=0
      taskset -c "$core" /usr/bin/time -f "%e %M" -o "$work/time" \
        timeout "$stop_after" "$solve" "$world" "$@" >"$work/out" 2>/dev/null || status=$?
      # GNU time puts "Command exited with non-zero status N" first then.
      read -r seconds kib < <(tail -n1 "$work/time")
      times+=("$seconds")
      [ "$kib" -gt "$peak" ] && peak="$kib"
      moves="$(sed -n 's/^Moves: \([0-9]*\), pushes: \([0-9]*\).*/\1 \2/p' "$work/out")"
      case "$status" in
        0) answer="winnable in ${moves% *} moves, ${moves#* } pushes"
           grep '^winnable, not proved shortest' "$work/out" >/dev/null &&
             answer="$answer, not proved shortest" ;;
        1) answer="not winnable" ;;
        124) answer="stopped after ${stop_after} s" ;;
        *) answer="gave up" ;;
      esac
      positions="$(sed -n 's/.*[Pp]ositions explored: \([0-9]*\).*/\1/p' "$work/out")"
    done
    median="$(printf "%s\n" "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
    mib="$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
    answered=yes
    case "$answer" in winnable* | "not winnable") ;; *) answered=no ;; esac
    goal="$(awk -v t="$median" -v k="$peak" -v a="$answered" \
      'BEGIN { print (a == "yes" && t <= 10 && k <= 1048576) ? "met" : "**missed**" }')"
    printf "%-28s %-48s %10s %9s %9s  %s\n" "$name" "$answer" "$positions" "$median" "$mib" "$goal"
    key="$(printf "%s" "$name" | tr -c 'A-Za-z0-9\n' '_')"
    {
      echo "${prefix}${key}_answer=$answer"
      echo "${prefix}${key}_positions=$positions"
      echo "${prefix}${key}_seconds=$median"
      echo "${prefix}${key}_mib=$mib"
      echo "${prefix}${key}_goal=$goal"
    } >>"$summary"
    case "$world" in
      */bench/worlds/*)
        proved=yes
        case "$answer" in *"not proved"* | "gave up" | stopped*) proved=no ;; esac
        echo "$name $answered $proved $median $mib $goal ${positions:-0} ${moves% *}" >>"$work/corpus" ;;
    esac
  done
  [ -s "$work/corpus" ] || return 0
  awk -v p="$prefix" '{ n++; a += $2 == "yes"; r += $3 == "yes"; m += $6 == "met"; s += $7; w += $8
         if ($4 + 0 >= slow + 0) { slow = $4; slowname = $1 }
         if ($5 + 0 >= peak + 0) { peak = $5; peakname = $1 } }
       END {
         printf "%scorpus_rooms=%d\n%scorpus_answered=%d\n%scorpus_proved=%d\n%scorpus_met=%d\n", p, n, p, a, p, r, p, m
         printf "%scorpus_slowest_seconds=%s\n%scorpus_slowest=%s\n", p, slow, p, slowname
         printf "%scorpus_peak_mib=%s\n%scorpus_peak=%s\n", p, peak, p, peakname
         printf "%scorpus_positions=%d\n%scorpus_moves=%d\n", p, s, p, w }' "$work/corpus" >>"$summary"
  echo "${prefix}corpus_median_seconds=$(cut -d' ' -f4 "$work/corpus" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" >>"$summary"
  echo
  grep "^${prefix}corpus_" "$summary"
}

measure solver_ "$runs" "${worlds[@]}" --
echo "solver_runs=$runs" >>"$summary"
echo "solver_worlds=$(for w in "${worlds[@]}"; do case "$w" in */bench/worlds/*) ;; *) b="$(basename "$w")"; printf "%s " "${b%.*}" ;; esac; done)" >>"$summary"
# The corpus beside the tests' plain breadth-first search, where that search
# finishes within REFERENCE_POSITIONS positions.
reference_positions="${REFERENCE_POSITIONS-300000}"
if [ -z "${WORLDS:-}" ] && [ "$reference_positions" != 0 ]; then
  echo
  echo "The corpus beside the plain breadth-first search (up to $reference_positions positions):"
  check="$(dirname "$solve")/guyworld_reference_check"
  [ -x "$check" ] || { echo "no $check: build the release tests" >&2; exit 1; }
  status=0
  "$check" --max-positions "$reference_positions" "$root"/bench/worlds/*.txt | tee "$work/reference" || status=$?
  {
    echo "reference_positions=$reference_positions"
    echo "reference_finished=$(grep -c -e ': agrees' -e ': differs' "$work/reference" || true)"
    echo "reference_agree=$(grep -c ': agrees' "$work/reference" || true)"
  } >>"$summary"
fi

# What each technique buys: the corpus once more without it, one run each.
techniques=(${TECHNIQUES-pairs quick deeper})
corpus=("$root"/bench/worlds/*.txt)
[ -n "${WORLDS:-}" ] && techniques=()
for technique in "${techniques[@]}"; do
  echo
  echo "The corpus without $technique:"
  measure "without_${technique}_" 1 "${corpus[@]}" -- --without "$technique"
done

[ -n "${NO_README:-}" ] && exit 0
[ -n "${WORLDS:-}" ] && { echo "Other Worlds than the shipped ones and the corpus: no README table"; exit 0; }

begin_marker='<!-- perf-solver:begin -->'
end_marker='<!-- perf-solver:end -->'
figure() { summary_figure "$summary" "$1"; }
cpu="$(awk -F: '/^model name/ { sub(/^ +/, "", $2); print $2; exit }' /proc/cpuinfo)"
load="$(cut -d' ' -f1 /proc/loadavg)"
# What a technique is, for the table.
technique_name() {
  case "$1" in
    pairs) echo "the bound from pairs of Rocks" ;;
    quick) echo "the quick searches before the proof" ;;
    deeper) echo "the tie-break toward positions further on" ;;
    *) echo "$1" ;;
  esac
}
# A row of the techniques' table from the figures under PREFIX.
technique_row() {
  printf "| %s | %s | %s | %s | %s | %s s; %s s | %s MiB |\n" "$1" \
    "$(figure "${2}corpus_proved")" "$(figure "${2}corpus_answered")" \
    "$(figure "${2}corpus_positions")" "$(figure "${2}corpus_moves")" \
    "$(figure "${2}corpus_median_seconds")" "$(figure "${2}corpus_slowest_seconds")" \
    "$(figure "${2}corpus_peak_mib")"
}
{
  echo "$begin_marker"
  echo "### The solver"
  echo
  echo "Written by \`scripts/bench-solver.sh\` on $(date +%Y-%m-%d): \`guyworld-solve\` of a release build"
  echo "on one core (taskset) of $cpu ($(nproc) cores, shared: load average $load"
  echo "at the end), median of $runs runs, peak resident memory of the runs."
  echo
  echo "| Worlds | Figure | Goal |"
  echo "|---|---|---|"
  printf "| The corpus, %s rooms of \`bench/worlds/\`: answered (a solution or \"not winnable\") | %s; proved shortest or not winnable: %s | all, each ≤ 10 s and ≤ 1 GiB: %s |\n" \
    "$(figure solver_corpus_rooms)" "$(figure solver_corpus_answered)" "$(figure solver_corpus_proved)" \
    "$(awk -v m="$(figure solver_corpus_met)" -v n="$(figure solver_corpus_rooms)" 'BEGIN { print (m == n) ? "met" : "**missed** (" n - m ")" }')"
  printf "| The corpus: median time; the slowest | %s s; %s s (%s) | ≤ 10 s: %s |\n" \
    "$(figure solver_corpus_median_seconds)" "$(figure solver_corpus_slowest_seconds)" \
    "$(figure solver_corpus_slowest)" "$(verdict "$(figure solver_corpus_slowest_seconds)" 10)"
  printf "| The corpus: peak memory | %s MiB (%s) | ≤ 1024 MiB: %s |\n" \
    "$(figure solver_corpus_peak_mib)" "$(figure solver_corpus_peak)" \
    "$(verdict "$(figure solver_corpus_peak_mib)" 1024)"
  if grep '^reference_finished=' "$summary" >/dev/null; then
    printf "| The corpus beside the tests' plain breadth-first search, where it finishes within %s positions | %s rooms finished; the same answer on %s | the same on all: %s |\n" \
      "$(figure reference_positions)" "$(figure reference_finished)" "$(figure reference_agree)" \
      "$(awk -v a="$(figure reference_agree)" -v f="$(figure reference_finished)" 'BEGIN { print (a == f) ? "met" : "**missed**" }')"
  fi
  for world in $(figure solver_worlds); do
    key="$(printf "%s" "$world" | tr -c 'A-Za-z0-9\n' '_')"
    printf "| %s | %s: %s positions, %s s, peak %s MiB | ≤ 10 s and ≤ 1 GiB: %s |\n" \
      "$world" "$(figure "solver_${key}_answer")" "$(figure "solver_${key}_positions")" \
      "$(figure "solver_${key}_seconds")" "$(figure "solver_${key}_mib")" \
      "$(figure "solver_${key}_goal")"
  done
  if [ ${#techniques[@]} -gt 0 ]; then
    echo
    echo "What each technique buys on the corpus: the same rooms with it left out"
    echo "(\`--without NAME\`), one run each. Positions are those the searches stored, and"
    echo "moves those of the answers, over all the rooms."
    echo
    echo "| Searches | Proved shortest or not winnable | Answered | Positions | Moves | Median; slowest | Peak |"
    echo "|---|---|---|---|---|---|---|"
    technique_row "with all of them" solver_
    for technique in "${techniques[@]}"; do
      technique_row "without $(technique_name "$technique")" "without_${technique}_"
    done
  fi
  echo "$end_marker"
} >"$work/table.md"
echo
cat "$work/table.md"
write_readme_table "$readme" "$begin_marker" "$end_marker" "$work/table.md"
