#!/usr/bin/env bash
# guyworld(6) as man shows it: every formatter must take it without a
# warning, lexgrog must find its NAME line, and it must carry the version of
# the build and name every option the game takes.
#   man_page_test.sh PAGE VERSION
set -uo pipefail

page="$1"
version="$2"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for program in groff man mandoc lexgrog; do
  command -v "$program" >/dev/null ||
    fail "$program is not installed (the packages of ./test have it)"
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

names="$(lexgrog "$page" 2>&1)" || fail "lexgrog finds no NAME line: $names"
for name in guyworld guyworld-launch; do
  grep -q "\"$name - " <<<"$names" || fail "lexgrog does not find $name in the NAME line: $names"
done

text="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
grep -q "guyworld $version" <<<"$text" || fail "the page does not carry the version $version"
for part in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
  grep -q "^$part" <<<"$text" || fail "no section $part"
done
for option in --help --version --again --record --replay --replay-speed; do
  grep -q -- "$option" <<<"$text" || fail "the page does not name $option"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures manual page check(s) failed" >&2
  exit 1
fi
echo "manual page: all checks passed"
