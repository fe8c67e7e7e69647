#!/usr/bin/env bash
# One Wayland test case, named by $1: the game with SDL_VIDEODRIVER=wayland
# on a Wayland compositor (weston) that runs nested on its own Xvfb through
# its X11 backend, as on a desktop session: keys go through the X server to
# the compositor's window and on to the game; the game's pixels are checked
# in the X server's copy of the compositor's output. The compositor's X11
# backend brings a keyboard seat, which SDL needs to start at all. Paths come
# from CTest: GUYWORLD_BIN, XWIN_TOOL, HEADLESS_FRAME, XVFB, XDOTOOL, WESTON.
set -uo pipefail

case_name="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-wayland-XXXXXX")"
mkdir -p "$work/run" "$work/ref"
source "$(dirname "$0")/../../scripts/xvfb.sh"
source "$(dirname "$0")/game_waits.sh"
game_pid=""
compositor_pid=""
output=""
status=""
# The compositor's socket, in a runtime folder of the case's own.
runtime="$work/runtime"
socket=guyworld-test

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  if [ -n "$compositor_pid" ]; then
    kill "$compositor_pid" 2>/dev/null
    wait "$compositor_pid" 2>/dev/null
  fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL (wayland $case_name): $*" >&2
  if [ -s "$work/game.err" ]; then
    echo "--- the game's stderr:" >&2
    cat "$work/game.err" >&2
  fi
  if [ -s "$work/compositor.log" ]; then
    echo "--- the last lines of the compositor's log:" >&2
    tail -n 15 "$work/compositor.log" >&2
  fi
  [ -f "$work/shot.ppm" ] && cp "$work/shot.ppm" "wayland-$case_name.ppm" &&
    echo "last screenshot kept as $PWD/wayland-$case_name.ppm" >&2
  exit 1
}

start_compositor() {
  command -v "$WESTON" >/dev/null || fail "weston is not installed (apt-get install weston)"
  command -v "$XDOTOOL" >/dev/null || fail "xdotool is not installed (apt-get install xdotool)"
  xvfb_start "$work" || fail "no X server for the compositor"
  mkdir -m 700 "$runtime"
  # The CPU renderer, no settings file of the user's, no idle screen lock.
  XDG_RUNTIME_DIR="$runtime" "$WESTON" --backend=x11-backend.so --use-pixman --no-config \
    --socket="$socket" --width=1280 --height=1024 --idle-time=0 >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
  output="$("$XWIN_TOOL" find "Weston Compositor - screen0" "$WAIT_MS")" ||
    fail "the compositor's window did not open"
  # The compositor draws the pointer into its output: into a corner with it,
  # away from where the game's window opens.
  "$XDOTOOL" mousemove --sync 1279 1023 || fail "cannot move the pointer"
  # The X focus on the compositor's window, once, before the game comes: the
  # compositor takes the keyboard from its window when the X focus moves,
  # and does not always give it back.
  "$XDOTOOL" windowfocus --sync "$output" || fail "cannot focus the compositor's window"
  wait_for "the compositor's socket" compositor_listens
}

compositor_listens() {
  kill -0 "$compositor_pid" 2>/dev/null || fail "the compositor ended"
  [ -S "$runtime/$socket" ]
}

# Starts the game in an empty folder on the compositor only. Under the
# sanitizers, without the leak check: what the Wayland client libraries (the
# GPU driver, the window decorations, fontconfig) keep until the end is
# unloaded before the check could name it. The X11 window tests check the
# game's own allocations.
start_game() {
  (cd "$work/run" && exec env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    SDL_VIDEODRIVER=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$@" "$GUYWORLD_BIN") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# The World prompt, exactly as the headless host shows it, somewhere on the
# compositor's output at a whole-number scale.
expect_prompt() {
  (cd "$work/ref" && "$HEADLESS_FRAME" "$work/ref.ppm") || fail "the headless prompt screen failed"
  local why
  why="$("$XWIN_TOOL" wait-contains "$output" "$work/ref.ppm" "$WAIT_MS" "$work/shot.ppm")" ||
    fail "the compositor's output does not show the World prompt: $why"
  echo "$why"
}

# Presses KEY: through the X server to the compositor's window, which has
# the X focus, and on to the game, which has the compositor's keyboard.
press() {
  "$XDOTOOL" key "$1" || fail "xdotool key $1 failed"
  # The screen as the key met it, for a failure to show.
  "$XWIN_TOOL" grab "$output" "$work/shot.ppm" || true
}

case "$case_name" in
  prompt_reaches_the_screen)
    start_compositor
    start_game
    expect_prompt
    ;;
  escape_ends_with_status_0)
    start_compositor
    start_game
    expect_prompt
    # Escape again for a press lost on the way; the game ends at the first
    # one it gets.
    for _ in $(seq 10); do
      press Escape
      for _ in $(seq 150); do
        game_gone && break 2
        sleep 0.02
      done
    done
    wait_exit
    expect_status 0
    ;;
  sigterm_ends_with_status_0)
    # The key read sleeps in SDL's own wait there: the signal must end it.
    start_compositor
    start_game
    expect_prompt
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    ;;
  nothing_drawable_says_why)
    # SDL told to draw without a GPU-backed framebuffer, the only kind it has
    # on Wayland: the window could take keys but show nothing, so the game
    # must not run at all, and say why.
    start_compositor
    start_game SDL_FRAMEBUFFER_ACCELERATION=0
    wait_exit
    expect_status 1
    grep -q "^guyworld: .*nothing can be drawn" "$work/game.err" ||
      fail "no word on stderr that nothing can be drawn"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok (wayland $case_name)"
