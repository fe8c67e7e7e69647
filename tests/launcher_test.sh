#!/bin/sh
# The launcher on a tree of its own: a stub game beside it records where and
# how it was started, and the default Worlds lie where the install puts them.
# usage: launcher_test.sh LAUNCHER WORLDS_FROM_BINDIR
set -eu

launcher=$1
worlds_from_bindir=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/guyworld-launcher-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A tree with a blank in its name, as a player's unpacked copy may have.
tree="$scratch/unpacked tree"
mkdir -p "$tree/bin"
cp "$launcher" "$tree/bin/guyworld-launch"
chmod +x "$tree/bin/guyworld-launch"
cat >"$tree/bin/guyworld" <<'STUB'
#!/bin/sh
pwd -P >"$GUYWORLD_STUB_RECORD"
echo "$#" >>"$GUYWORLD_STUB_RECORD"
printf '%s\n' "$@" >>"$GUYWORLD_STUB_RECORD"
exit "${GUYWORLD_STUB_STATUS:-0}"
STUB
chmod +x "$tree/bin/guyworld"
defaults="$tree/bin/$worlds_from_bindir"
mkdir -p "$defaults"
printf ' 1 \r\n 0 \r\n' >"$defaults/M1-Norm.dat"
printf ' 2 \r\n 3 \r\n' >"$defaults/M1-Hard.dat"
printf 'not a World\n' >"$defaults/README"

record="$scratch/record"
mkdir "$scratch/cwd"
export GUYWORLD_STUB_RECORD="$record"

# start NAME ENV...: runs the launcher with a fresh HOME and the given
# environment; the game's status is kept in $status.
start() {
  rm -f "$record"
  status=0
  (cd "$scratch/cwd" && env -u XDG_DATA_HOME HOME="$scratch/home" "$@" "$tree/bin/guyworld-launch") ||
    status=$?
}

# started_in FOLDER: the stub ran there, without arguments.
started_in() {
  expected=$(cd "$1" 2>/dev/null && pwd -P) || {
    fail "no folder $1"
    return
  }
  if [ ! -f "$record" ]; then
    fail "the game was not started"
    return
  fi
  [ "$(sed -n 1p "$record")" = "$expected" ] || fail "the game ran in $(sed -n 1p "$record"), not $expected"
  [ "$(sed -n 2p "$record")" = 0 ] || fail "the game was given arguments"
}

same_file() {
  cmp -s "$1" "$2" || fail "$2 differs from $1"
}

# First start: the folder is made and given both Worlds, and nothing else.
folder="$scratch/data/guyworld"
start XDG_DATA_HOME="$scratch/data"
[ "$status" = 0 ] || fail "first start ended with status $status"
[ -d "$folder" ] || fail "no World folder $folder"
same_file "$defaults/M1-Norm.dat" "$folder/M1-Norm.dat"
same_file "$defaults/M1-Hard.dat" "$folder/M1-Hard.dat"
[ "$(ls -A "$folder" | wc -l)" = 2 ] || fail "unexpected files in the new folder: $(ls -A "$folder")"
started_in "$folder"

# Second start: the player's changed World, own World and stand-in link stay;
# only a default World that is gone comes back.
printf ' 4 \r\n' >"$scratch/changed.dat"
printf ' 5 \r\n' >"$scratch/mine.dat"
cp "$scratch/changed.dat" "$folder/M1-Norm.dat"
cp "$scratch/mine.dat" "$folder/Mine.dat"
rm "$folder/M1-Hard.dat"
start XDG_DATA_HOME="$scratch/data"
[ "$status" = 0 ] || fail "second start ended with status $status"
same_file "$scratch/changed.dat" "$folder/M1-Norm.dat"
same_file "$scratch/mine.dat" "$folder/Mine.dat"
same_file "$defaults/M1-Hard.dat" "$folder/M1-Hard.dat"
started_in "$folder"
rm "$folder/M1-Hard.dat"
ln -s "$scratch/nowhere.dat" "$folder/M1-Hard.dat"
start XDG_DATA_HOME="$scratch/data"
[ -L "$folder/M1-Hard.dat" ] || fail "a player's link named like a default World was replaced"
[ "$(ls -A "$folder" | grep -c '\.part\.')" = 0 ] || fail "a temporary copy was left behind"

# Without XDG_DATA_HOME, or with a relative one, the folder is under HOME.
for setting in "" "XDG_DATA_HOME=relative/data" "XDG_DATA_HOME="; do
  rm -rf "$scratch/home" "$scratch/cwd"
  mkdir "$scratch/cwd"
  # shellcheck disable=SC2086
  start $setting
  home_folder="$scratch/home/.local/share/guyworld"
  same_file "$defaults/M1-Norm.dat" "$home_folder/M1-Norm.dat"
  started_in "$home_folder"
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "a relative XDG_DATA_HOME was used ($setting)"
done

# Started through a link elsewhere (a player's ~/bin), the tree is still found.
mkdir -p "$scratch/links"
ln -s "$tree/bin/guyworld-launch" "$scratch/links/guyworld-launch"
rm -f "$record"
env HOME="$scratch/home" XDG_DATA_HOME="$scratch/linked" "$scratch/links/guyworld-launch" ||
  fail "the linked launcher failed"
same_file "$defaults/M1-Hard.dat" "$scratch/linked/guyworld/M1-Hard.dat"
started_in "$scratch/linked/guyworld"

# Without HOME the home folder is the password database's: a stand-in for
# getent answers for this user, so the test touches no real home.
mkdir -p "$scratch/passwd-bin" "$scratch/passwd-home"
cat >"$scratch/passwd-bin/getent" <<STUB
#!/bin/sh
[ "\$1" = passwd ] && [ "\$2" = "\$(id -u)" ] || exit 2
[ -n "\${GUYWORLD_STUB_NO_ENTRY:-}" ] && exit 2
echo "player:x:\$(id -u):\$(id -g):Player:$scratch/passwd-home:/bin/sh"
STUB
chmod +x "$scratch/passwd-bin/getent"
rm -f "$record"
status=0
(cd "$scratch/cwd" && env -u HOME -u XDG_DATA_HOME PATH="$scratch/passwd-bin:$PATH" \
  "$tree/bin/guyworld-launch") || status=$?
[ "$status" = 0 ] || fail "without HOME the launcher ended with status $status"
same_file "$defaults/M1-Norm.dat" "$scratch/passwd-home/.local/share/guyworld/M1-Norm.dat"
started_in "$scratch/passwd-home/.local/share/guyworld"

# Where no folder can be had, the game is started to say why in its window,
# and the launcher fails.
# expect_reason STDERR_FILE TEXT: the game was given the report of TEXT.
expect_reason() {
  [ "$status" = 1 ] || fail "a launcher that cannot start the game ended with status $status"
  if [ ! -f "$record" ]; then
    fail "the game was not started to show why ($2)"
    return
  fi
  [ "$(sed -n 3p "$record")" = "--report" ] || fail "the game was not given --report: $(cat "$record")"
  sed -n 4p "$record" | grep "$2" >/dev/null || fail "the report [$(sed -n 4p "$record")] does not say [$2]"
  grep -q "$2" "$1" || fail "standard error does not say [$2]"
}
rm -f "$record"
status=0
(cd "$scratch/cwd" && env -u HOME -u XDG_DATA_HOME PATH="$scratch/passwd-bin:$PATH" \
  GUYWORLD_STUB_NO_ENTRY=1 "$tree/bin/guyworld-launch") 2>"$scratch/stderr" || status=$?
expect_reason "$scratch/stderr" "No home folder"
# A file where the folder should be made.
printf 'in the way\n' >"$scratch/blocker"
rm -f "$record"
status=0
(cd "$scratch/cwd" && env HOME="$scratch/home" XDG_DATA_HOME="$scratch/blocker/data" \
  "$tree/bin/guyworld-launch") 2>"$scratch/stderr" || status=$?
expect_reason "$scratch/stderr" "Cannot make the World folder $scratch/blocker/data/guyworld"

# The launcher's arguments are the game's, blanks kept.
rm -f "$record"
env HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" "$tree/bin/guyworld-launch" --version "two words" ||
  fail "the launcher failed with arguments"
[ "$(sed -n '2,$p' "$record" | tr '\n' '|')" = "2|--version|two words|" ] ||
  fail "the game was given [$(sed -n '2,$p' "$record" | tr '\n' '|')], not the launcher's arguments"

# The game's own status is the launcher's.
start XDG_DATA_HOME="$scratch/data" GUYWORLD_STUB_STATUS=3
[ "$status" = 3 ] || fail "the game's status 3 came back as $status"

if [ "$failures" -ne 0 ]; then
  echo "$failures launcher check(s) failed" >&2
  exit 1
fi
echo "launcher: all checks passed"
