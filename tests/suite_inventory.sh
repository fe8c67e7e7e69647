#!/usr/bin/env bash
# The suite holds the tests it must: a test that the build stops declaring
# (add_test before enable_testing, a condition gone wrong, a renamed folder)
# would otherwise vanish from every run without a sound.
# Usage: suite_inventory.sh BUILD_DIR NAME...
set -euo pipefail
build="$1"
shift
listed="$(ctest --test-dir "$build" -N 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p')"
missing=()
for name in "$@"; do
  grep -qxF -- "$name" <<<"$listed" || missing+=("$name")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "suite_inventory: the suite in $build lacks: ${missing[*]}" >&2
  exit 1
fi
echo "suite_inventory: all ${#} required tests are declared"
