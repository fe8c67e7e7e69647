#!/usr/bin/env bash
# Runs the browser tests and the real-window tests (of the release and the
# ASan + UBSan builds, as ./test runs them) N times each (10 unless given)
# while a busy loop on every core keeps the machine loaded for the whole
# run, and prints how often each test passed. A test whose verdict
# hangs on the machine's speed or load shows here. Exits 1 if any test
# failed even once. Not part of ./test: it takes some minutes.
#   scripts/flake-check.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-10}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || {
  echo "usage: scripts/flake-check.sh [N]" >&2
  exit 2
}
source scripts/ensure-packages.sh
ensure_packages "${TEST_PACKAGES[@]}"
cores="$(nproc)"

# The builds first: the tests are what is checked, not the compiler.
for preset in release asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$cores"
done
cmake --preset web -DGUYWORLD_TESTS=ON >/dev/null
cmake --build --preset web -j "$cores"

logs="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-flake-check-XXXXXX")"
busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT
# As many busy loops as this process may use cores (taskset narrows both).
for _ in $(seq "$cores"); do
  (while :; do :; done) &
  busy+=("$!")
done
echo "flake-check: $rounds rounds, $cores busy loops on $cores cores;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

# PRESET LABEL: the build, by its preset, and the CTest label of its tests
# that run here; a test is named with its preset.
suites=("release window" "asan window" "web browser")
declare -A passes=()
names=()
for suite in "${suites[@]}"; do
  read -r preset label <<<"$suite"
  while read -r name; do
    names+=("$name ($preset)")
    passes["$name ($preset)"]=0
  done < <(ctest --preset "$preset" -N -L "^$label\$" | sed -n 's/^ *Test *#[0-9]*: //p')
done
[ ${#names[@]} -gt 0 ] || {
  echo "flake-check: no tests found" >&2
  exit 1
}

started=$SECONDS
for ((round = 1; round <= rounds; ++round)); do
  for suite in "${suites[@]}"; do
    read -r preset label <<<"$suite"
    log="$logs/round-$round-$preset-$label.log"
    ctest --preset "$preset" -L "^$label\$" -j "$cores" >"$log" 2>&1 || true
    # A result line: "  3/40 Test #463: window.NAME ......   Passed    3.21 sec".
    while read -r name; do
      passes["$name ($preset)"]=$((passes["$name ($preset)"] + 1))
    done < <(sed -n 's/^ *[0-9]*\/[0-9]* *Test *#[0-9]*: \([^ ]*\) \.*  *Passed .*/\1/p' "$log")
  done
  echo "flake-check: round $round of $rounds done after $((SECONDS - started)) s"
done
load="$(cut -d' ' -f1-3 /proc/loadavg)"
stop_busy

failed=0
for name in "${names[@]}"; do
  count="${passes[$name]}"
  printf '%-72s %d/%d\n' "$name" "$count" "$rounds"
  [ "$count" -eq "$rounds" ] || failed=$((failed + 1))
done
echo "flake-check: load average $load at the end; $((SECONDS - started)) s for $rounds rounds"
if [ "$failed" -gt 0 ]; then
  echo "flake-check: $failed of ${#names[@]} tests failed at least once; the logs are in $logs" >&2
  exit 1
fi
rm -rf "$logs"
echo "flake-check: every one of the ${#names[@]} tests passed $rounds/$rounds"
