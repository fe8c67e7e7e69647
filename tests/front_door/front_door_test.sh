#!/usr/bin/env bash
# What the README tells a newcomer, done as a newcomer does it: in a fresh
# clone of the committed tree, with a HOME and XDG_DATA_HOME of its own,
# ./play on an X server of its own to the World prompt (play_to_prompt.sh),
# then every command of the README's sh blocks, in order, as written. The
# commands that would change the machine are tried without doing so:
# "sudo apt install ./X.deb" as apt-get's simulation, "sudo cmake --install"
# into a staging folder. A README command that fails fails this test, and so
# does a README that stops showing a newcomer's command (see REQUIRED), and a
# program of the build that the README names (build/release/NAME) but that
# is not there after ./play, or not when a command runs it.
#   front_door_test.sh SOURCE_DIR      (XWIN_TOOL and HEADLESS_FRAME from CTest)
set -uo pipefail

source_dir="$1"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-front-door-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A tree that is not a git work tree (an unpacked source archive) has no
# commit to clone: the test cannot apply there.
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git work tree: nothing to clone"
  exit 77
fi
[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ] ||
  echo "note: uncommitted changes are not in the clone; the last commit is tested"

clone="$scratch/guyworld"
git clone --quiet "$source_dir" "$clone" || fail "git clone of $source_dir failed"
echo "cloned $(git -C "$clone" rev-parse --short HEAD) into $clone"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"

# The README's commands: the lines of its ```sh blocks.
mapfile -t commands < <(awk '/^```sh$/ {inside = 1; next} /^```/ {inside = 0} inside && NF' \
  "$clone/README.md")
[ ${#commands[@]} -gt 0 ] || fail "the README shows no commands"

# What a newcomer must find in the README, as extended regular expressions
# over its command lines.
REQUIRED=(
  '^\./play$'
  '^\./test$'
  '^\./play web$'
  '^cmake --preset release && cmake --build --preset release -j'
  '^build/release/guyworld --help$'
  '^build/release/guyworld --version$'
  '^build/release/guyworld-solve --help$'
  '^build/release/guyworld-solve worlds/[^ ]+\.dat$'
  '^build/release/guyworld-render --help$'
  '^build/release/guyworld-render worlds/[^ ]+\.dat [^ ]+\.png$'
  '^build/release/guyworld-worldgen --help$'
  '^build/release/guyworld-worldgen worlds/layouts/[^ ]+\.txt [^ ]+\.dat$'
  '^\(cd build/release && cpack\)'
  '^sudo apt install \./build/release/guyworld_[^ ]+\.deb$'
  '^sudo cmake --install build/release$'
)
for pattern in "${REQUIRED[@]}"; do
  # grep reads the whole list: with -q it may quit early and, under pipefail,
  # printf's broken pipe would fail a command that is there.
  printf '%s\n' "${commands[@]}" | grep -E -- "$pattern" >/dev/null ||
    fail "the README shows no command matching $pattern"
done
[ "${commands[0]}" = ./play ] || fail "the README's first command is ${commands[0]}, not ./play"

# The programs of the build that the README names anywhere, in its commands
# and its text (build/release/NAME, not a folder, a package or a page).
mapfile -t named_programs < <(grep -oE 'build/release/guyworld[-a-z]*([^-a-z_./]|$)' "$clone/README.md" |
  sed -E 's/[^-a-z/]$//' | sort -u)
[ ${#named_programs[@]} -gt 0 ] || fail "the README names no program of the build"

# expect_built WHEN PROGRAM...: each program must be there, ready to run.
expect_built() {
  local when="$1" program
  shift
  for program in "$@"; do
    [ -x "$clone/$program" ] && [ -f "$clone/$program" ] ||
      fail "the README names $program, which is not there $when"
  done
}

# run_line LINE: runs one README line in the clone, as written, under bash.
run_line() {
  local log="$scratch/command.log"
  if ! (cd "$clone" && bash -euo pipefail -c "$1") >"$log" 2>&1 </dev/null; then
    tail -n 30 "$log" >&2
    fail "the README command [$1] failed"
  fi
}

for line in "${commands[@]}"; do
  echo "README: $line"
  case "$line" in
    ./play)
      # A fresh clone has no build: ./play makes it, then opens the window.
      "$clone/tests/front_door/play_to_prompt.sh" "$clone" ||
        fail "./play did not reach the World prompt and end on Escape"
      [ ! -e "$HOME/.local/share/guyworld" ] ||
        fail "./play used ~/.local/share although XDG_DATA_HOME was set"
      # A newcomer who has run ./play alone may follow any of the README's
      # words about the programs.
      expect_built "after ./play" "${named_programs[@]}"
      ;;
    "./play web")
      # It serves until stopped: the address it prints must give the site.
      "$clone/tests/front_door/play_web_serves.sh" "$clone" ||
        fail "./play web did not serve the site on 127.0.0.1"
      ;;
    ./test)
      echo "  (this test is part of it)"
      ;;
    "sudo apt install ./"*.deb)
      # The README names the package by a pattern, as its version changes:
      # exactly one package of the clone's build must match it.
      pattern="${line#sudo apt install }"
      matches=()
      while IFS= read -r match; do matches+=("$match"); done < <(cd "$clone" && compgen -G "$pattern")
      [ ${#matches[@]} -eq 1 ] || fail "the README installs $pattern, but the build made $(cd "$clone" &&
        ls build/release/*.deb 2>/dev/null)"
      deb="./${matches[0]#./}"
      output="$(cd "$clone" && apt-get install --simulate "$deb" 2>&1)" ||
        fail "apt-get would not install $deb: $output"
      grep -q '^Inst guyworld ' <<<"$output" || fail "apt-get would not install guyworld: $output"
      ;;
    "sudo cmake --install "*)
      stage="$scratch/stage"
      run_line "DESTDIR='$stage' ${line#sudo }"
      for file in games/guyworld games/guyworld-launch games/guyworld-solve games/guyworld-render \
        share/man/man6/guyworld.6.gz share/guyworld/worlds/M1-Norm.dat \
        share/applications/org.guyworld.guyworld.desktop; do
        [ -e "$stage/usr/local/$file" ] || fail "[$line] installs no /usr/local/$file"
      done
      ;;
    sudo\ *)
      fail "the README command [$line] changes the machine, and this test has no stand-in for it"
      ;;
    *)
      # A command that starts a program of the build needs it built by the
      # README's steps before it.
      first_word="${line%% *}"
      case "$first_word" in
        build/release/*) expect_built "when the README runs it" "$first_word" ;;
      esac
      run_line "$line"
      ;;
  esac
done

# What the tools made of the shipped World are the shipped World's.
for made in "$clone"/*.dat; do
  [ -e "$made" ] || continue
  cmp -s "$made" "$clone/worlds/$(basename "$made")" ||
    fail "guyworld-worldgen made $(basename "$made") unlike worlds/$(basename "$made")"
done
for picture in "$clone"/*.png; do
  [ -e "$picture" ] || continue
  [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "guyworld-render made no PNG $(basename "$picture")"
done
echo "front door: ./play and all ${#commands[@]} README commands work in a fresh clone"
