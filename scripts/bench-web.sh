#!/usr/bin/env bash
# The browser benchmark (bench/web/bench_web.js) on the web build and the
# release build's headless references, written into README.md between the
# perf-web markers (appended at its end when they are missing).
# Usage: scripts/bench-web.sh   (RUNS=N page loads of each page, default 15; README=path;
#        NO_README=1 only prints)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
readme="${README:-$root/README.md}"
begin_marker='<!-- perf-web:begin -->'
end_marker='<!-- perf-web:end -->'
cd "$root"
source scripts/ensure-packages.sh
ensure_packages "${WEB_TEST_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target headless_frame guyworld-solve >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target guyworld_web guyworld_solver_worker >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-bench-web-XXXXXX")"
trap 'rm -rf "$work"' EXIT
SITE_DIR="$root/build/web/site" HEADLESS_FRAME="$root/build/release/headless_frame" \
  GUYWORLD_SOLVE="$root/build/release/guyworld-solve" WORLDS_DIR="$root/worlds" \
  node bench/web/bench_web.js | tee "$work/figures.txt"

source "$root/scripts/report-tables.sh"
figure() { summary_figure "$work/figures.txt" "$1"; }
chromium_version="$(chromium --version 2>/dev/null | head -n1)"
cpu="$(awk -F: '/^model name/ { sub(/^ +/, "", $2); print $2; exit }' /proc/cpuinfo)"
size="$(figure gzip_total_kb)"
load="$(figure load_to_prompt_ms)"
idle="$(figure idle_cpu_over_static_percent)"
key="$(figure key_to_frame_ms)"

{
  echo "$begin_marker"
  echo "### In the browser"
  echo
  echo "Written by \`scripts/bench-web.sh\` on $(date -u +%Y-%m-%d): the web build in headless"
  echo "${chromium_version:-Chromium} on ${cpu:-an unknown CPU} ($(nproc) cores), served from 127.0.0.1."
  echo
  echo "| Measure | Figure | Goal |"
  echo "|---|---|---|"
  printf "| Site size gzipped, .wasm + .js + the default Worlds' pack | %s KB (%s + %s + %s bytes); the upload check, fetched at the first upload: %s KB; the solver's worker, fetched at the first Share, New World, Is it winnable? or Show me: %s KB | ≤ 150 KB: %s |\n" \
    "$size" "$(figure gzip_wasm_bytes)" "$(figure gzip_js_bytes)" "$(figure gzip_pack_bytes)" \
    "$(figure gzip_check_kb)" "$(figure gzip_solver_kb)" "$(verdict "$size" 150)"
  printf "| Page load to the World prompt on the canvas, warm browser (drawn by the page at once from the game's own picture of it) | %s ms (median of %s; fastest %s, slowest %s); the static one-canvas page beside it: %s ms; ratio %s | ratio ≤ 1.3: %s |\n" \
    "$load" "$(figure runs)" "$(figure load_to_prompt_min_ms)" "$(figure load_to_prompt_max_ms)" \
    "$(figure load_static_ms)" "$(figure load_ratio)" "$(verdict "$(figure load_ratio)" 1.3)"
  printf "| Page load to the game running (its own first frame; keys typed before it wait for it) | %s ms; ratio to the static page %s | |\n" \
    "$(figure load_to_game_ms)" "$(figure load_game_ratio)"
  printf "| Idle CPU of the browser over 10 s, the game waiting for a key | %s %% of one core; the static page beside it: %s %%; above it: %s %% | ≤ 1 %% above the static page: %s |\n" \
    "$(figure idle_cpu_game_percent)" "$(figure idle_cpu_static_percent)" "$idle" "$(verdict "$idle" 1)"
  printf "| Key press to the changed frame on the canvas, World 1's moves | %s ms (median; slowest %s ms) | ≤ 2 ms: %s |\n" \
    "$key" "$(figure key_to_frame_max_ms)" "$(verdict "$key" 2)"
  echo "$end_marker"
} >"$work/table.md"

echo
cat "$work/table.md"
[ -n "${NO_README:-}" ] && exit 0
write_readme_table "$readme" "$begin_marker" "$end_marker" "$work/table.md"
