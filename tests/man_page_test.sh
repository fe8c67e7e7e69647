#!/usr/bin/env bash
# A manual page as man shows it: every formatter must take it without a
# warning, lexgrog must find each program it tells of in its NAME line, and
# it must carry the version of the build, its sections (the common ones and
# those given after --) and every option that the program's --help names.
# With WORLDS_DIR set, it must also name every World that comes with the game.
#   man_page_test.sh PAGE VERSION PROGRAM NAME... [-- SECTION...]
set -uo pipefail

page="$1"
version="$2"
program="$3"
shift 3
names=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  names+=("$1")
  shift
done
[ $# -gt 0 ] && shift
sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO" "$@")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in groff man mandoc lexgrog; do
  command -v "$tool" >/dev/null ||
    fail "$tool is not installed (the packages of ./test have it)"
done
[ "$failures" -eq 0 ] || exit 1

# check WHAT COMMAND...: the command must succeed and write no warning
# (mandoc writes its findings on standard output, groff -z writes nothing else).
check() {
  local what="$1" output
  shift
  output="$("$@" 2>&1)" || fail "$what failed: $output"
  [ -z "$output" ] || fail "$what warns: $output"
}
# -ww: every warning, the undefined macros and registers included.
check "groff -ww" groff -man -ww -z -Tutf8 "$page"
check "mandoc -Tlint" mandoc -Tlint -W warning "$page"
warnings="$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)" || fail "man -l failed: $warnings"
[ -z "$warnings" ] || fail "man -l warns: $warnings"

whatis="$(lexgrog "$page" 2>&1)" || fail "lexgrog finds no NAME line: $whatis"
for name in "${names[@]}"; do
  grep -q "\"$name - " <<<"$whatis" || fail "lexgrog does not find $name in the NAME line: $whatis"
done

text="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
grep -q "guyworld $version" <<<"$text" || fail "the page does not carry the version $version"
for part in "${sections[@]}"; do
  grep -q "^$part" <<<"$text" || fail "no section $part"
done
# The options as the program itself lists them.
help="$("$program" --help)" || fail "$program --help failed"
options="$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)"
[ -n "$options" ] || fail "$program --help names no option"
for option in $options; do
  grep -q -- "$option" <<<"$text" || fail "the page does not name $option, which $program --help names"
done
if [ -n "${WORLDS_DIR:-}" ]; then
  for world in "$WORLDS_DIR"/*.dat; do
    grep -qF "$(basename "$world")" <<<"$text" || fail "the page does not name the World $(basename "$world")"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures manual page check(s) failed" >&2
  exit 1
fi
echo "manual page $(basename "$page"): all checks passed"
