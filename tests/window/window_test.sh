#!/usr/bin/env bash
# One real-window test case, named by $1: the game in a window on its own
# Xvfb, keys through xdotool (XTEST), pictures checked against the headless
# host's framebuffer for the same keys. A window that does not open fails
# the case. Paths come from CTest: GUYWORLD_BIN, XWIN_TOOL, HEADLESS_FRAME,
# XVFB, XDOTOOL.
set -uo pipefail

case_name="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-window-XXXXXX")"
mkdir -p "$work/run" "$work/ref"
game_pid=""
xvfb_pid=""
window=""
status=""

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  if [ -s "$work/game.err" ]; then
    echo "--- the game's stderr:" >&2
    cat "$work/game.err" >&2
  fi
  [ -f "$work/shot.ppm" ] && cp "$work/shot.ppm" "window-$case_name.ppm" &&
    echo "last screenshot kept as $PWD/window-$case_name.ppm" >&2
  exit 1
}

start_xvfb() {
  command -v "$XVFB" >/dev/null || fail "Xvfb is not installed (apt-get install xvfb)"
  command -v "$XDOTOOL" >/dev/null || fail "xdotool is not installed (apt-get install xdotool)"
  # -displayfd picks a free display number, so cases can run side by side.
  "$XVFB" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts the game in an empty folder, as a player would, with only our X
# server to talk to.
start_game() {
  (cd "$work/run" && exec env -u WAYLAND_DISPLAY "$@" "$GUYWORLD_BIN") \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

find_window() {
  window="$("$XWIN_TOOL" find guyworld 10000)" || fail "no window titled guyworld opened"
}

# The window must show what the headless host shows after the keys given.
expect_screen() {
  (cd "$work/ref" && rm -f ./*.dat && "$HEADLESS_FRAME" "$work/ref.ppm" "$@") ||
    fail "the headless run for keys [$*] failed"
  local why
  why="$("$XWIN_TOOL" wait-match "$window" "$work/ref.ppm" 5000 "$work/shot.ppm")" ||
    fail "the window does not show the screen for keys [$*]: $why"
}

expect_size() {
  local size
  size="$("$XWIN_TOOL" size "$window")"
  [ "$size" = "$1" ] || fail "window size is $size, want $1"
}

press() {
  "$XDOTOOL" windowfocus --sync "$window" || fail "cannot focus the window"
  "$XDOTOOL" key --delay 40 "$@" || fail "xdotool key $* failed"
}

# Waits for the game to end by itself; sets status.
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.025
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 5 s"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

expect_status() {
  [ "$status" = "$1" ] || fail "exit status $status, want $1"
}

start_at_prompt() {
  start_xvfb
  start_game
  find_window
  expect_screen
}

case "$case_name" in
  prompt_matches_headless)
    start_at_prompt
    # 640 x 400 at the largest scale that fits 1280 x 1024.
    expect_size "1280 800"
    ;;
  graphics_screen_after_zero)
    start_at_prompt
    press 0
    expect_screen 0
    expect_size "1280 960"
    ;;
  typed_keys_match_headless)
    start_at_prompt
    press 0 shift+a b 3 BackSpace c
    expect_screen 0 A b 3 Backspace c
    ;;
  alt_enter_is_no_key)
    # Alt+Enter toggles fullscreen (twice: back to the window, as a bare X
    # server has no window manager to make a window fullscreen) and types
    # nothing.
    start_at_prompt
    press 0 x alt+Return alt+Return y
    expect_screen 0 x y
    expect_size "1280 960"
    ;;
  resized_window_keeps_whole_scale)
    start_at_prompt
    "$XDOTOOL" windowsize "$window" 1000 700 || fail "cannot resize the window"
    expect_size "1000 700"
    # The check fits the picture at scale 1, centred in black.
    expect_screen
    ;;
  escape_ends_with_status_0)
    start_at_prompt
    press Escape
    wait_exit
    expect_status 0
    "$XWIN_TOOL" find guyworld 0 >/dev/null 2>&1 && fail "the window is still there"
    ;;
  close_request_ends_with_status_0)
    start_at_prompt
    "$XWIN_TOOL" close "$window" || fail "cannot send WM_DELETE_WINDOW"
    wait_exit
    expect_status 0
    ;;
  sigterm_ends_with_status_0 | sigint_ends_with_status_0 | sighup_ends_with_status_0)
    signal="${case_name%%_*}"
    start_at_prompt
    kill "-${signal#sig}" "$game_pid"
    wait_exit
    expect_status 0
    ;;
  sigterm_keeps_the_written_file)
    # The editor writes one line per cell; a stop signal mid-way must close
    # the file with every line written so far, as the headless run does.
    start_at_prompt
    press 0 t Return 1 2 3
    expect_screen 0 t Enter 1 2 3
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    [ -f "$work/run/t.dat" ] || fail "t.dat was not written"
    cmp "$work/run/t.dat" "$work/ref/t.dat" || fail "t.dat differs from the headless run's"
    [ -s "$work/run/t.dat" ] || fail "t.dat is empty"
    ;;
  break_key_ends_after_a_key)
    start_at_prompt
    # Under X11 Ctrl+Break arrives as Pause with Ctrl held.
    press ctrl+Pause
    expect_screen Idle Break
    press space
    wait_exit
    expect_status 0
    ;;
  beep_plays_a_tone)
    start_xvfb
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/beep.raw"
    find_window
    expect_screen
    # A function key is not part of a typed line: the line input beeps.
    press 0 F1
    expect_screen 0 F1
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    "$XWIN_TOOL" tone "$work/beep.raw" || fail "no 800 Hz tone of a quarter second was played"
    ;;
  no_display_gives_status_1)
    start_game -u DISPLAY
    wait_exit
    expect_status 1
    grep -q "guyworld" "$work/game.err" || fail "no message on stderr"
    ;;
  offscreen_driver_refused)
    start_xvfb
    for driver in offscreen dummy; do
      start_game SDL_VIDEODRIVER="$driver"
      wait_exit
      expect_status 1
      grep -q "guyworld" "$work/game.err" || fail "no message on stderr for $driver"
    done
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
