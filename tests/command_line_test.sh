#!/usr/bin/env bash
# The programs' command lines, as Debian's games have them: --help and
# --version answer on standard output with status 0, an unknown option gives
# the usage on standard error and status 2. Nothing needs a display: they
# run here with DISPLAY and WAYLAND_DISPLAY unset, in an empty folder that
# must stay empty.
#   command_line_test.sh VERSION GAME SOLVE RENDER WORLDGEN
set -uo pipefail

version="$1"
shift
scratch="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-command-line-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/cwd"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run PROGRAM ARGS...: sets status, out and err.
run() {
  status=0
  (cd "$scratch/cwd" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$@") \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  out="$(cat "$scratch/out")"
  err="$(cat "$scratch/err")"
}

# expect WHAT STATUS STDOUT_PATTERN STDERR_PATTERN: grep -E patterns, an
# empty one for no output at all.
expect() {
  local what="$1" want="$2" out_pattern="$3" err_pattern="$4"
  [ "$status" = "$want" ] || fail "$what: status $status, want $want (stderr: $err)"
  if [ -z "$out_pattern" ]; then
    [ -z "$out" ] || fail "$what: unexpected standard output [$out]"
  else
    grep -Eq -- "$out_pattern" <<<"$out" || fail "$what: standard output [$out] does not match $out_pattern"
  fi
  if [ -z "$err_pattern" ]; then
    [ -z "$err" ] || fail "$what: unexpected standard error [$err]"
  else
    grep -Eq -- "$err_pattern" <<<"$err" || fail "$what: standard error [$err] does not match $err_pattern"
  fi
}

for program in "$@"; do
  name="$(basename "$program")"
  run "$program" --help
  expect "$name --help" 0 "^usage: $name " ""
  grep -q -- "--version" <<<"$out" || fail "$name --help does not name --version"
  run "$program" --version
  expect "$name --version" 0 "^$name $version$" ""
  [ "$out" = "$name $version" ] || fail "$name --version printed [$out], want [$name $version]"
  for wrong in --no-such-option -x; do
    run "$program" "$wrong"
    expect "$name $wrong" 2 "" "usage: $name "
  done
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "$name left files behind: $(ls -A "$scratch/cwd")"
done

# The game takes no other argument; without a display, --help still comes first.
game="$1"
run "$game" extra
expect "guyworld extra" 2 "" "usage: guyworld "
run "$game" --help --no-such-option
expect "guyworld --help --no-such-option" 0 "^usage: guyworld " ""

if [ "$failures" -ne 0 ]; then
  echo "$failures command line check(s) failed" >&2
  exit 1
fi
echo "command lines: all checks passed"
