#!/usr/bin/env bash
# ./play as a newcomer runs it, on an X server of its own: the game must be
# built, open its window and show the World prompt; Escape must end ./play
# with status 0, and the player's World folder
# (${XDG_DATA_HOME:-~/.local/share}/guyworld) must then hold the default
# Worlds. HOME and XDG_DATA_HOME are the caller's.
#   play_to_prompt.sh [TREE]   (default: the tree this script is in)
# The window checks use xwin_tool and headless_frame of a test build:
# XWIN_TOOL and HEADLESS_FRAME, by default those of TREE/build/release.
set -uo pipefail

tree="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
xwin_tool="${XWIN_TOOL:-$tree/build/release/xwin_tool}"
headless_frame="${HEADLESS_FRAME:-$tree/build/release/headless_frame}"
# How long the build inside ./play may take before the window must be up.
build_seconds="${PLAY_BUILD_SECONDS:-600}"
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-play-XXXXXX")"
play_pid=""
source "$(dirname "$0")/../../scripts/xvfb.sh"

cleanup() {
  [ -n "$play_pid" ] && kill -KILL "$play_pid" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "play: FAIL: $*" >&2
  if [ -s "$work/play.log" ]; then
    echo "--- the last lines of ./play:" >&2
    tail -n 30 "$work/play.log" >&2
  fi
  exit 1
}

for program in "$xwin_tool" "$headless_frame"; do
  [ -x "$program" ] || fail "$program is missing: build the tests first (./test)"
done
command -v xdotool >/dev/null || fail "xdotool is not installed (apt-get install xdotool)"
xvfb_start "$work" || fail "no X server for ./play"

started=$SECONDS
(cd "$tree" && exec ./play) >"$work/play.log" 2>&1 </dev/null &
play_pid=$!

# ./play builds first; its window comes when the build is done.
window=""
deadline=$((SECONDS + build_seconds))
while [ -z "$window" ]; do
  kill -0 "$play_pid" 2>/dev/null || {
    status=0
    wait "$play_pid" || status=$?
    play_pid=""
    fail "./play ended with status $status before a window opened"
  }
  [ "$SECONDS" -lt "$deadline" ] || fail "no window within $build_seconds s"
  window="$("$xwin_tool" find guyworld 1000 2>/dev/null)" || window=""
done

# The World prompt, exactly as the game shows it before any key.
mkdir "$work/ref"
(cd "$work/ref" && "$headless_frame" "$work/prompt.ppm") || fail "the headless prompt screen failed"
# Generous: the machine may be busy with a whole suite beside this.
why="$("$xwin_tool" wait-match "$window" "$work/prompt.ppm" 30000)" ||
  fail "the window does not show the World prompt: $why"
prompt_seconds=$((SECONDS - started))

# ./play starts the game with --again (the launcher and the game are exec'd
# in turn, so the process is the game's).
tr '\0' ' ' <"/proc/$play_pid/cmdline" | grep -- "--again" >/dev/null ||
  fail "./play did not start the game with --again: $(tr '\0' ' ' <"/proc/$play_pid/cmdline")"

xvfb_escape_until_gone "$window" "$play_pid" 10 || fail "the game did not end on Escape"
status=0
wait "$play_pid" || status=$?
play_pid=""
[ "$status" -eq 0 ] || fail "./play ended with status $status"

case "${XDG_DATA_HOME:-}" in
  /*) folder="$XDG_DATA_HOME/guyworld" ;;
  *) folder="$HOME/.local/share/guyworld" ;;
esac
for world in "$tree"/worlds/*.dat; do
  cmp -s "$world" "$folder/$(basename "$world")" ||
    fail "the World folder $folder was not given $(basename "$world")"
done
echo "play: the World prompt came up in the window after $prompt_seconds s (the build" \
  "included); Escape ended ./play with status 0; $folder holds the default Worlds"
