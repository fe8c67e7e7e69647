#!/usr/bin/env bash
# One real-window test case, named by $1: the game in a window on its own
# Xvfb, keys through xdotool (XTEST), pictures checked against the headless
# host's framebuffer for the same keys. A window that does not open fails
# the case. Paths come from CTest: GUYWORLD_BIN, XWIN_TOOL, HEADLESS_FRAME,
# XVFB, XDOTOOL, GUYWORLD_SOLVE, WORLDS_DIR, DESKTOP_FILE, METAINFO_FILE,
# ICON_PNG.
set -uo pipefail

case_name="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-window-XXXXXX")"
mkdir -p "$work/run" "$work/ref"
game_pid=""
source "$(dirname "$0")/../../scripts/xvfb.sh"
window=""
status=""
# World files the headless reference runs get beside them, as the game does.
ref_worlds=()
# Options of the headless reference run, such as --report TEXT.
ref_options=()
# Options for the game, after its name, and the folder it starts in.
game_args=()
run_dir="$work/run"
source "$(dirname "$0")/game_waits.sh"

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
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
  command -v "$XDOTOOL" >/dev/null || fail "xdotool is not installed (apt-get install xdotool)"
  xvfb_start "$work" || fail "no X server for the case"
}

# Starts the game in an empty folder, as a player would, with only our X
# server to talk to.
start_game() {
  (cd "$run_dir" && exec env -u WAYLAND_DISPLAY "$@" "$GUYWORLD_BIN" "${game_args[@]}") \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# The same, started as a careless menu or script may start it: without
# standard input, output and error.
start_game_without_descriptors() {
  (cd "$work/run" && exec env -u WAYLAND_DISPLAY "$GUYWORLD_BIN" <&- >&- 2>&-) &
  game_pid=$!
}

find_window() {
  window="$("$XWIN_TOOL" find guyworld "$WAIT_MS")" || fail "no window titled guyworld opened"
}

window_gone() {
  ! "$XWIN_TOOL" find guyworld 0 >/dev/null 2>&1
}

# Whether the game holds FILE open (by its path, as /proc shows it).
game_holds() {
  local fd
  for fd in "/proc/$game_pid/fd/"*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}

threads_at_most() {
  [ "$(ls "/proc/$game_pid/task" 2>/dev/null | wc -l)" -le "$1" ]
}

not_holding_or_gone() {
  game_gone || ! game_holds "$1"
}

# Whether the game's recording (game_args --record "$work/game.rec") holds
# the line: the game has taken that key or request.
recorded() {
  grep -qxF -- "$1" "$work/game.rec" 2>/dev/null
}

# The window must show what the headless host shows after the keys given.
expect_screen() {
  (cd "$work/ref" && rm -f ./*.dat && copy_ref_worlds && "$HEADLESS_FRAME" ${ref_options[@]+"${ref_options[@]}"} "$work/ref.ppm" "$@") ||
    fail "the headless run for keys [$*] failed"
  local why
  why="$("$XWIN_TOOL" wait-match "$window" "$work/ref.ppm" "$WAIT_MS" "$work/shot.ppm")" ||
    fail "the window does not show the screen for keys [$*]: $why"
}

copy_ref_worlds() {
  [ ${#ref_worlds[@]} -eq 0 ] || cp "${ref_worlds[@]}" .
}

# The headless reference for the keys must show TEXT at ROW, COLUMN: the
# screen the window is then checked against is the one meant.
expect_reference_text() {
  local row="$1" column="$2" text="$3" shown
  shift 3
  shown="$(cd "$work/ref" && rm -f ./*.dat && copy_ref_worlds &&
    "$HEADLESS_FRAME" --text "$row" "$column" "${#text}" ${ref_options[@]+"${ref_options[@]}"} \
      "$work/ref.ppm" "$@")" ||
    fail "the headless run for keys [$*] failed"
  [ "$shown" = "$text" ] || fail "the headless run shows [$shown] at row $row, column $column, want [$text]"
}

expect_size() {
  local size
  size="$("$XWIN_TOOL" size "$window")"
  [ "$size" = "$1" ] || fail "window size is $size, want $1"
}

# The window must stand at X Y with size W H, as GEOMETRY gives them.
expect_geometry() {
  local now
  now="$("$XWIN_TOOL" geometry "$window")" || fail "the window has no geometry"
  [ "$now" = "$1" ] || fail "the window moved or changed size: $now, before $1"
}

press() {
  "$XDOTOOL" windowfocus --sync "$window" || fail "cannot focus the window"
  "$XDOTOOL" key --delay 40 "$@" || fail "xdotool key $* failed"
}

# Many keys in one go: X delivers them in order and the game queues them, so
# a short delay is enough; callers check the screen after each batch.
press_many() {
  "$XDOTOOL" windowfocus --sync "$window" || fail "cannot focus the window"
  "$XDOTOOL" key --delay 15 "$@" || fail "xdotool key failed"
}

start_at_prompt() {
  start_xvfb
  start_game
  find_window
  expect_screen
}

# The arrow keys of a solution line (U, D, L, R) from guyworld-solve, into
# the array moves.
solve_world() {
  local line
  line="$("$GUYWORLD_SOLVE" "$1")" || fail "guyworld-solve found no solution for $1: $line"
  line="$(printf '%s\n' "$line" | sed -n 's/^Solution: //p')"
  [ -n "$line" ] || fail "guyworld-solve printed no solution line for $1"
  moves=()
  local i
  for ((i = 0; i < ${#line}; ++i)); do
    case "${line:i:1}" in
      U) moves+=(Up) ;;
      D) moves+=(Down) ;;
      L) moves+=(Left) ;;
      R) moves+=(Right) ;;
      *) fail "unexpected move ${line:i:1} in the solution $line" ;;
    esac
  done
}

# The World file lines (a blank, the digit, a blank, CR LF) of the codes given.
world_lines() {
  local code
  for code in "$@"; do printf ' %s \r\n' "$code"; done
}

# Fails unless FILE holds exactly the bytes of EXPECTED.
expect_file() {
  [ -f "$1" ] || fail "$(basename "$1") was not written"
  cmp "$1" "$2" >&2 || fail "$(basename "$1") differs from the expected bytes ($(wc -c <"$1") bytes, want $(wc -c <"$2"))"
}

# Single digit keys for the editor: every tile but the Guy, whose second
# press would record the last code instead, and one Guy early on.
editor_digits() {
  local tiles=(1 0 2 3 5 6 0) i
  digits=()
  for ((i = 0; i < $1; ++i)); do
    if [ "$i" -eq 7 ]; then
      digits+=(4)
    else
      digits+=("${tiles[$(((i * 3 + i / 6) % 7))]}")
    fi
  done
}

# Waits until FILE holds a line LINE (a file's bytes are the event).
wait_for_line() {
  wait_for "a line [$2] in $(basename "$1")" grep -sqx -- "$2" "$1"
}

# The game's resident memory in MiB.
resident_mib() {
  awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$game_pid/status"
}

# Runs the game with the arguments given and expects it to refuse them before
# any window: status 1 and exactly one line on stderr holding TEXT.
expect_refused() {
  local text="$1"
  shift
  game_args=("$@")
  start_game
  wait_exit
  expect_status 1
  [ "$(wc -l <"$work/game.err")" -eq 1 ] ||
    fail "not one line on stderr for [${game_args[*]}]: $(head -c 400 "$work/game.err")"
  grep -qF -- "$text" "$work/game.err" || fail "stderr for [${game_args[*]}] does not say [$text]"
  [ "$(wc -c <"$work/game.err")" -lt 400 ] || fail "stderr for [${game_args[*]}] quotes too much"
  "$XWIN_TOOL" find guyworld 0 >/dev/null 2>&1 && fail "a window opened for [${game_args[*]}]"
}

case "$case_name" in
  prompt_matches_headless)
    start_at_prompt
    # The graphics screen's 640 x 480 at the largest scale that fits
    # 1280 x 1024; the text screen shown in it at that scale.
    expect_size "1280 960"
    ;;
  window_keeps_its_place_across_the_screens)
    # One window for both screens: from the text screen's World prompt to a
    # World's graphics screen (the report of a missing World) and, played
    # again, back to the text screen, the window keeps its size and its place
    # on the X server, and each screen shows its pixels exactly.
    game_args=(--again)
    start_at_prompt
    placed="$("$XWIN_TOOL" geometry "$window")" || fail "the window has no geometry"
    [ "${placed#* * }" = "1280 960" ] || fail "the window is at $placed, want 1280 x 960"
    press 1 n o Return
    expect_reference_text 5 1 "Hit any key to return to system" 1 n o Enter
    expect_screen 1 n o Enter
    expect_geometry "$placed"
    press space
    expect_screen
    expect_geometry "$placed"
    press Escape
    wait_exit
    expect_status 0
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
    # The server takes the window away once it has seen the game go.
    wait_for "the window gone" window_gone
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
  pause_key_holds_until_a_key)
    # The key read sleeps until the Pause comes, the pause until the next
    # key, which it drops; the one after is typed. Each key is pressed once
    # the game has taken the one before, as its recording shows: keys that
    # came together would be another case.
    game_args=(--record "$work/game.rec")
    start_at_prompt
    press 0
    expect_screen 0
    press Pause
    wait_for "the pause taken" recorded pause
    press a
    wait_for "the key that ends the pause taken" recorded "key a"
    expect_screen 0
    press b
    expect_screen 0 Pause a b
    printf '%s\n' "guyworld recording" "key 0" pause "key a" "key b" >"$work/expected.rec"
    expect_file "$work/game.rec" "$work/expected.rec"
    ;;
  sigterm_ends_the_file_prompt | sigterm_ends_calibration | sigterm_ends_play | \
    sigterm_ends_the_pause | sigterm_ends_the_break_report | sigterm_ends_the_losing_end)
    # Every wait for a key sleeps until something happens; a stop signal
    # must end each one at once, with status 0.
    cp "$WORLDS_DIR/M1-Norm.dat" "$work/run/"
    ref_worlds=("$WORLDS_DIR/M1-Norm.dat")
    # The recording tells when the pause is taken.
    [ "$case_name" = sigterm_ends_the_pause ] && game_args=(--record "$work/game.rec")
    start_at_prompt
    case "$case_name" in
      sigterm_ends_the_file_prompt)
        press 1
        expect_screen 1
        ;;
      sigterm_ends_calibration)
        press 1 Return
        expect_reference_text 12 20 "Calibration: Press up, down, left, right !" 1 Enter
        expect_screen 1 Enter
        ;;
      sigterm_ends_play)
        press 1 Return Up Down Left Right
        expect_screen 1 Enter Up Down Left Right
        ;;
      sigterm_ends_the_pause)
        press 1 Return
        expect_screen 1 Enter
        press Pause
        wait_for "the pause taken" recorded pause
        ;;
      sigterm_ends_the_break_report)
        press ctrl+Pause
        expect_screen Idle Break
        ;;
      sigterm_ends_the_losing_end)
        # A World whose Guy steps straight into a Hole.
        world_lines 4 3 >"$work/run/lose.dat"
        for _ in $(seq 2318); do printf ' 0 \r\n'; done >>"$work/run/lose.dat"
        cp "$work/run/lose.dat" "$work/lose.dat"
        ref_worlds=("$work/lose.dat")
        press 1 l o s e Return Up Down Left Right Down
        expect_reference_text 12 20 "You fought well, but it wasn't enough" \
          1 l o s e Enter Up Down Left Right Down
        expect_screen 1 l o s e Enter Up Down Left Right Down
        ;;
    esac
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the signal"
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    ;;
  beep_device_closes_after_the_tone)
    # An open audio device's thread wakes for every buffer, so a game that
    # beeped and then waits for a key would never be idle: the device is
    # closed once the tone has played, though the game sleeps in a key read.
    start_xvfb
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/beep.raw"
    find_window
    expect_screen
    threads="$(ls "/proc/$game_pid/task" | wc -l)"
    press 0 F1
    expect_screen 0 F1
    wait_for "the audio device's thread gone after the beep" threads_at_most "$threads"
    "$XWIN_TOOL" tone "$work/beep.raw" || fail "no 800 Hz tone of a quarter second was played"
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    ;;
  beep_plays_a_tone)
    start_xvfb
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/beep.raw"
    find_window
    expect_screen
    # A function key is not part of a typed line: the line input beeps. The
    # device plays the tone in its own time; the game is stopped once it has.
    press 0 F1
    expect_screen 0 F1
    wait_for "an 800 Hz tone of a quarter second" "$XWIN_TOOL" tone "$work/beep.raw"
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
  stop_signals_break_off_a_never_ending_world | close_request_breaks_off_a_never_ending_world)
    # A World that never ends: the loader reads it at full speed until the
    # request, the only way out of it, which must end the game with status
    # 0. The time it took is printed; the benchmark measures it closely, and
    # the break-off tests show that the request is acted on at once.
    ln -s /dev/zero "$work/run/z.dat"
    start_xvfb
    if [ "$case_name" = close_request_breaks_off_a_never_ending_world ]; then
      requests=(close)
    else
      requests=(TERM INT HUP)
    fi
    for request in "${requests[@]}"; do
      start_game
      find_window
      expect_screen
      press 1 z Return
      # Inside the endless read once the game holds the World open.
      wait_for "the World opened" game_holds /dev/zero
      kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the request"
      started=$(date +%s%N)
      if [ "$request" = close ]; then
        "$XWIN_TOOL" close "$window" || fail "cannot send WM_DELETE_WINDOW"
      else
        kill "-$request" "$game_pid"
      fi
      wait_exit
      echo "$request ended the endless read in $((($(date +%s%N) - started) / 1000000)) ms"
      expect_status 0
    done
    ;;
  sigpipe_is_a_report)
    # The editor writes to a FIFO; its reader goes away: the next line is a
    # fatal error on the screen, not a death by SIGPIPE.
    mkfifo "$work/run/p.dat"
    start_at_prompt
    # Reader and writer both, so the game's open finds a reader; opened after
    # the game started, which must not inherit it.
    exec 7<>"$work/run/p.dat"
    press 0 p Return 1 2 3
    expect_screen 0 p Enter 1 2 3
    fifo="$(realpath "$work/run/p.dat")"
    game_holds "$fifo" || fail "the game does not hold p.dat open"
    exec 7<&-
    press 1
    # The report closes the files before it waits for its key.
    wait_for "the write of the next cell" not_holding_or_gone "$fifo"
    kill -0 "$game_pid" 2>/dev/null || {
      wait "$game_pid"
      fail "the game died with status $? instead of reporting the broken pipe"
    }
    press space
    wait_exit
    expect_status 0
    ;;
  report_option_shows_the_reason)
    # How the launcher says, in the window, why it cannot start the game.
    reason="Cannot make the World folder /nowhere/guyworld"
    ref_options=(--report "$reason")
    start_xvfb
    (cd "$work/run" && exec env -u WAYLAND_DISPLAY "$GUYWORLD_BIN" --report "$reason") \
      >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    find_window
    expect_reference_text 2 1 "$reason"
    expect_reference_text 4 1 "Hit any key to return to system"
    expect_screen
    press space
    wait_exit
    expect_status 0
    ;;
  window_knows_its_menu_entry)
    # A dock pairs the window with the menu entry by its class and shows the
    # window's own icon: the entry's, drawn from the same picture.
    start_at_prompt
    class="$("$XWIN_TOOL" class "$window")" || fail "the window has no class"
    entry="$(basename "$DESKTOP_FILE" .desktop)"
    [ "$class" = "$entry" ] || fail "the window's class is $class, the menu entry is $entry.desktop"
    wm_class="$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_FILE")"
    [ "$class" = "$wm_class" ] || fail "the window's class is $class, StartupWMClass is $wm_class"
    # Software centres pair the entry with the metainfo's component, whose
    # id is lower case.
    component="$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$METAINFO_FILE")"
    [ "$class" = "$component" ] || fail "the window's class is $class, the metainfo's id is $component"
    grep -qF "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "$METAINFO_FILE" ||
      fail "the metainfo does not launch $entry.desktop"
    [ "$class" = "$(tr '[:upper:]' '[:lower:]' <<<"$class")" ] || fail "the class $class is not lower case"
    why="$("$XWIN_TOOL" icon-matches "$window" "$ICON_PNG")" || fail "$why"
    ;;
  world1_played_to_the_win)
    # The solver's moves for the default World 1, found now, not pasted.
    cp "$WORLDS_DIR/M1-Norm.dat" "$work/run/"
    ref_worlds=("$WORLDS_DIR/M1-Norm.dat")
    solve_world "$work/run/M1-Norm.dat"
    start_at_prompt
    press 1 Return
    expect_reference_text 12 20 "Calibration: Press up, down, left, right !" 1 Enter
    expect_screen 1 Enter
    press Up Down Left Right
    played=(1 Enter Up Down Left Right)
    expect_screen "${played[@]}"
    # In batches, each checked on the screen: a key lost or doubled shows at
    # once, and where.
    for ((i = 0; i < ${#moves[@]}; i += 30)); do
      batch=("${moves[@]:i:30}")
      press_many "${batch[@]}"
      played+=("${batch[@]}")
      expect_screen "${played[@]}"
    done
    expect_reference_text 12 20 "You made it! Gongratulations!!!" "${played[@]}"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before a key was pressed at the win"
    press space
    wait_exit
    expect_status 0
    ;;
  editor_fill_keys_write_the_world)
    # 7 1: column 3 Wall; 4: the Guy at (4, 5); 7 0: the rest of column 4
    # Floor; 8 1: the rest of the World Wall. The World prompt comes back.
    keys=(7 1 4 7 0 8 1)
    start_at_prompt
    press 0 f i l l Return "${keys[@]}"
    expect_reference_text 12 20 "What World do you want to play (0-2)?" 0 f i l l Enter "${keys[@]}"
    expect_screen 0 f i l l Enter "${keys[@]}"
    press Escape
    wait_exit
    expect_status 0
    codes=()
    for _ in $(seq 40); do codes+=(1); done
    codes+=(4)
    for _ in $(seq 39); do codes+=(0); done
    for _ in $(seq 2240); do codes+=(1); done
    world_lines "${codes[@]}" >"$work/expected.dat"
    [ "$(wc -l <"$work/run/fill.dat")" -eq 2320 ] || fail "fill.dat has $(wc -l <"$work/run/fill.dat") lines, want 2320"
    expect_file "$work/run/fill.dat" "$work/expected.dat"
    ;;
  close_request_keeps_the_finished_cells | sigterm_keeps_the_finished_cells | \
    break_keeps_the_finished_cells | x_server_lost_keeps_the_finished_cells | \
    x_server_lost_without_standard_descriptors | sigkill_keeps_the_finished_cells)
    # 45 cells finished, over the end of column 3; the end must leave the
    # file with exactly their lines.
    editor_digits 45
    start_xvfb
    if [ "$case_name" = x_server_lost_without_standard_descriptors ]; then
      # The World file must not become standard error and take the X
      # library's farewell.
      start_game_without_descriptors
    else
      start_game
    fi
    find_window
    expect_screen
    press 0 e n d s Return
    press_many "${digits[@]}"
    played=(0 e n d s Enter "${digits[@]}")
    # The dot of cell 46 is up once the 45 keys are taken.
    expect_screen "${played[@]}"
    world_lines "${digits[@]}" >"$work/expected.dat"
    case "$case_name" in
      close_request_*)
        "$XWIN_TOOL" close "$window" || fail "cannot send WM_DELETE_WINDOW"
        ;;
      sigterm_*)
        kill -TERM "$game_pid"
        ;;
      break_*)
        press ctrl+Pause
        expect_reference_text 4 1 "*Break*" "${played[@]}" Idle Break
        expect_reference_text 5 1 "Hit any key to return to system" "${played[@]}" Idle Break
        expect_screen "${played[@]}" Idle Break
        # The files are closed before the report waits for its key.
        expect_file "$work/run/ends.dat" "$work/expected.dat"
        press space
        ;;
      sigkill_*)
        # No ending runs at all: every finished cell must be on disk already.
        kill -KILL "$game_pid"
        ;;
      x_server_lost_*)
        # Gone at once, as when the session ends under the game.
        kill -KILL "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        ;;
    esac
    wait_exit
    case "$case_name" in
      x_server_lost_keeps_*)
        # No screen is left for a report: a line on standard error, status 1.
        expect_status 1
        grep -q "^guyworld: .*display" "$work/game.err" || fail "no line on stderr about the display"
        ;;
      x_server_lost_without_*) expect_status 1 ;;
      sigkill_*) expect_status 137 ;;
      *) expect_status 0 ;;
    esac
    expect_file "$work/run/ends.dat" "$work/expected.dat"
    ;;
  again_after_a_report_returns_to_the_prompt)
    game_args=(--again)
    start_at_prompt
    press 1 n o Return
    expect_reference_text 5 1 "Hit any key to return to system" 1 n o Enter
    expect_screen 1 n o Enter
    # The key that would end the program brings back the start-up screen, in
    # the same window.
    press space
    expect_screen
    expect_size "1280 960"
    press Escape
    wait_exit
    expect_status 0
    ;;
  record_and_replay_a_whole_game)
    # The editor (column 3 Wall; column 4 Wall, Guy, Floor, Hole; the rest
    # Wall), the load, Calibration, two steps down and the death.
    built=(0 b u i l t Enter 7 1 1 4 0 3 7 1 8 1)
    loaded=(1 b u i l t Enter Up Down Left Right)
    game_args=(--record "$work/game.rec")
    start_at_prompt
    press 0 b u i l t Return 7 1 1 4 0 3 7 1 8 1
    expect_screen "${built[@]}"
    press 1 b u i l t Return Up Down Left Right Down Down
    expect_reference_text 12 20 "You fought well, but it wasn't enough" "${built[@]}" "${loaded[@]}" Down Down
    expect_screen "${built[@]}" "${loaded[@]}" Down Down
    press x
    wait_exit
    expect_status 0
    # One line a key, by name; the World made and then read with its digest.
    digest="$(sha256sum "$work/run/built.dat" | cut -d' ' -f1)"
    {
      echo "guyworld recording"
      for key in "${built[@]:0:7}"; do echo "key $key"; done
      echo "made built.dat"
      for key in "${built[@]:7}" "${loaded[@]:0:7}"; do echo "key $key"; done
      echo "world sha256:$digest built.dat"
      for key in "${loaded[@]:7}" Down Down x; do echo "key $key"; done
    } >"$work/expected.rec"
    expect_file "$work/game.rec" "$work/expected.rec"
    # Played back in a fresh folder, all but the last key: the replay stops at
    # the losing message, the last screen, with the player at the keys; the
    # player's key ends it as it ended the game. Its own recording is the
    # same as the first.
    run_dir="$work/replay"
    mkdir -p "$run_dir"
    head -n -1 "$work/game.rec" >"$work/most.rec"
    game_args=(--replay "$work/most.rec" --replay-speed 40 --record "$work/replayed.rec")
    start_game
    find_window
    expect_screen "${built[@]}" "${loaded[@]}" Down Down
    press x
    wait_exit
    expect_status 0
    expect_file "$run_dir/built.dat" "$work/run/built.dat"
    expect_file "$work/replayed.rec" "$work/game.rec"
    ;;
  a_key_takes_over_from_the_replay)
    # A slow playback: "0" for the editor, then a name of many "a"s, one key
    # each 2 s. Once the editor asks for the name, the player's "x" ends the
    # playback unseen and the name the player types is the one taken. How
    # many "a"s came before the "x" depends on when it came: the game's own
    # recording says, and the screen must show exactly those.
    { echo "guyworld recording"; echo "key 0"; for _ in $(seq 20); do echo "key a"; done; } \
      >"$work/slow.rec"
    game_args=(--replay "$work/slow.rec" --replay-speed 0.5 --record "$work/game.rec")
    start_xvfb
    start_game
    find_window
    expect_screen 0
    press x y z
    wait_for "the player's keys taken" recorded "key z"
    recorded "key x" && fail "the playback had ended before the player's key"
    replayed=()
    for _ in $(seq "$(grep -cxF "key a" "$work/game.rec")"); do replayed+=(a); done
    expect_screen 0 ${replayed[@]+"${replayed[@]}"} y z
    # Nothing more comes from the playback.
    sleep 2.5
    expect_screen 0 ${replayed[@]+"${replayed[@]}"} y z
    press Escape Return
    expect_screen 0 ${replayed[@]+"${replayed[@]}"} y z Escape Enter
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    ;;
  replay_of_a_changed_world_says_so)
    cp "$WORLDS_DIR/M1-Norm.dat" "$work/run/"
    game_args=(--record "$work/game.rec")
    start_at_prompt
    press 1 Return Up Down Left Right Escape
    wait_exit
    expect_status 0
    grep -q "^world sha256:[0-9a-f]\{64\} M1-Norm.dat$" "$work/game.rec" ||
      fail "the recording does not name M1-Norm.dat with its digest: $(cat "$work/game.rec")"
    printf ' 1 \r\n' >>"$work/run/M1-Norm.dat"
    game_args=(--replay "$work/game.rec")
    start_game
    wait_exit
    expect_status 1
    grep -q "M1-Norm.dat has changed since the recording" "$work/game.err" ||
      fail "no word on stderr that the World changed"
    "$XWIN_TOOL" find guyworld 0 >/dev/null 2>&1 && fail "a window opened"
    ;;
  endless_worlds_while_recording)
    # A World that never ends, while the game records: it reads it in the
    # same bounded, breakable pass as without recording, and a close request,
    # SIGTERM or the break key ends it at once (the break with its report,
    # which waits for a key).
    ln -s /dev/zero "$work/run/z.dat"
    truncate -s 4G "$work/run/h.dat"
    start_xvfb
    for world in z h; do
      held=/dev/zero
      [ "$world" = h ] && held="$work/run/h.dat"
      for request in close TERM break; do
        rm -f "$work/game.rec"
        game_args=(--record "$work/game.rec")
        start_game
        find_window
        expect_screen
        press 1 "$world" Return
        wait_for_line "$work/game.rec" "key Enter"
        wait_for "$world.dat opened" game_holds "$held"
        sleep 1
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended in the endless read of $world.dat"
        rss="$(resident_mib)"
        [ "$rss" -lt 200 ] || fail "$rss MiB resident after 1 s of $world.dat"
        started=$(date +%s%N)
        if [ "$request" = TERM ]; then
          kill -TERM "$game_pid"
        elif [ "$request" = break ]; then
          # Under X11 Ctrl+Break arrives as Pause with Ctrl held.
          press ctrl+Pause
          wait_for_line "$work/game.rec" "break"
          echo "the break key ended the endless read of $world.dat in $((($(date +%s%N) - started) / 1000000)) ms"
          wait_for "$world.dat closed" not_holding_or_gone "$held"
          game_gone && fail "the break's report did not wait for a key"
          press space
        else
          "$XWIN_TOOL" close "$window" || fail "cannot send WM_DELETE_WINDOW"
        fi
        wait_exit
        expect_status 0
        [ "$request" = break ] ||
          echo "$request ended the endless read of $world.dat in $((($(date +%s%N) - started) / 1000000)) ms ($rss MiB resident)"
        [ "$request" = close ] && wait_for_line "$work/game.rec" "close"
      done
    done
    ;;
  fifo_and_folder_worlds_while_recording)
    # As without recording: a FIFO nobody writes reads as an empty file, a
    # folder is a file access error; the game's report either way.
    start_xvfb
    for kind in fifo folder; do
      rm -rf "$work/run/z.dat" "$work/game.rec"
      if [ "$kind" = fifo ]; then mkfifo "$work/run/z.dat"; else mkdir "$work/run/z.dat"; fi
      game_args=(--record "$work/game.rec")
      start_game
      find_window
      press 1 z Return
      wait_for_line "$work/game.rec" "key Enter"
      reference=("$work/ref.ppm" 1 z Enter)
      (cd "$work/run" && "$HEADLESS_FRAME" "${reference[@]}") || fail "no headless reference"
      why="$("$XWIN_TOOL" wait-match "$window" "$work/ref.ppm" "$WAIT_MS" "$work/shot.ppm")" ||
        fail "the $kind World does not give the game's report: $why"
      press x
      wait_exit
      expect_status 0
    done
    ;;
  hostile_recordings_refused_before_any_window)
    mkfifo "$work/fifo"
    ln -s /dev/zero "$work/zero.dat"
    printf 'guyworld recording\nworld sha256:%064d zero.dat\n' 0 >"$work/names-zero.rec"
    { echo "guyworld recording"; printf 'key %s\n' "$(head -c 10000000 /dev/zero | tr '\0' a)"; } \
      >"$work/long.rec"
    echo "some World, not a recording" >"$work/world.txt"
    start_xvfb
    run_dir="$work"
    expect_refused "/tmp is a folder, not a recording" --replay /tmp
    expect_refused "/dev/zero is a device or a FIFO, not a recording" --replay /dev/zero
    expect_refused "$work/fifo is a device or a FIFO, not a recording" --replay "$work/fifo"
    expect_refused "zero.dat that the recording $work/names-zero.rec plays is a device or a FIFO" \
      --replay "$work/names-zero.rec"
    expect_refused "/dev/zero is a device or a FIFO, not a file to record in" --record /dev/zero
    expect_refused "$work/fifo is a device or a FIFO, not a file to record in" --record "$work/fifo"
    expect_refused "/tmp is a folder, not a file to record in" --record /tmp
    expect_refused "line 2 is too long" --replay "$work/long.rec"
    expect_refused "world.txt is not a recording; it is not written over" --record "$work/world.txt"
    # The replay tool refuses the same, and a World or expected file outside
    # its own folder, by the line's number.
    printf 'guyworld recording\nkey 1\nlayout %s\n' "$work/world.txt" >"$work/outside.replay"
    printf 'guyworld recording\nexpect file sha256:%064d ../x.dat\n' 0 >"$work/up.replay"
    tool_cases=(
      "/tmp|/tmp is a folder, not a recording"
      "/dev/zero|/dev/zero is a device or a FIFO, not a recording"
      "$work/outside.replay|line 3: a name that is not that of a file in the replay's own folder: layout $work/world.txt"
      "$work/up.replay|line 2: a name that is not that of a file in the replay's own folder: expect file")
    for tool_case in "${tool_cases[@]}"; do
      replay="${tool_case%%|*}"
      "$GUYWORLD_REPLAY" "$replay" >"$work/tool.out" 2>"$work/tool.err"
      tool_status=$?
      [ "$tool_status" -eq 1 ] || fail "guyworld-replay $replay: status $tool_status, want 1"
      [ "$(wc -l <"$work/tool.err")" -eq 1 ] || fail "guyworld-replay $replay: $(cat "$work/tool.err")"
      grep -qF -- "${tool_case#*|}" "$work/tool.err" ||
        fail "guyworld-replay $replay says $(cat "$work/tool.err"), not [${tool_case#*|}]"
    done
    [ "$(cat "$work/world.txt")" = "some World, not a recording" ] || fail "the layout's file was written"
    ;;
  replayed_editor_cannot_cut_the_recording)
    # The replay's editor makes the file that is the recording being written:
    # the editor is told "File already open" and the recording stays whole.
    # The playback ends there, so the report waits for the player's key
    # whatever the machine's speed.
    printf 'guyworld recording\nkey 0\nkey x\nkey Enter\nmade x.dat\n' >"$work/d.txt"
    game_args=(--replay "$work/d.txt" --replay-speed 100 --record x.dat)
    start_xvfb
    start_game
    find_window
    # The same game on the headless host, with x.dat held by another writer.
    touch "$work/ref/x.dat"
    shown="$(cd "$work/ref" && flock x.dat "$HEADLESS_FRAME" --text 6 1 17 "$work/ref.ppm" 0 x Enter)"
    [ "$shown" = "File already open" ] || fail "the reference shows [$shown], not the report"
    why="$("$XWIN_TOOL" wait-match "$window" "$work/ref.ppm" "$WAIT_MS" "$work/shot.ppm")" ||
      fail "the replayed editor does not report \"File already open\": $why"
    # The player's key ends the report, and the game.
    press x
    wait_exit
    expect_status 0
    printf '%s\n' "guyworld recording" "key 0" "key x" "key Enter" "made x.dat" "key x" \
      >"$work/expected.rec"
    expect_file "$work/run/x.dat" "$work/expected.rec"
    ;;
  recording_cut_by_a_full_disk_replays_to_its_last_line)
    # The file size limit stands for a full disk: the recording ends with
    # its last whole line, and replays to there with one line on stderr.
    cp "$WORLDS_DIR/M1-Norm.dat" "$work/run/"
    game_args=(--record "$work/game.rec")
    start_xvfb
    (ulimit -f 1 && start_game && wait "$game_pid") &
    limited=$!
    find_window
    # Keys the file-name prompt takes and forgets, about ten bytes each: the
    # 1 KiB is full before the second batch is done.
    press 1
    typing=()
    for _ in $(seq 40); do typing+=(a BackSpace); done
    press_many "${typing[@]}"
    press_many "${typing[@]}"
    wait_for "a word on stderr of the full disk" grep -sq "could not be written on" "$work/game.err"
    grep -q "could not be written on: the disk is full" "$work/game.err" ||
      fail "not the full disk on stderr: $(cat "$work/game.err")"
    "$XWIN_TOOL" close "$window"
    wait "$limited"
    [ "$(tail -c 1 "$work/game.rec" | od -An -c | tr -d ' ')" = '\n' ] ||
      fail "the recording ends inside a line"
    # A recording cut inside its last line, as an older game left it.
    head -c -3 "$work/game.rec" >"$work/cut.rec"
    lines=$(wc -l <"$work/cut.rec")
    game_args=(--replay "$work/cut.rec" --replay-speed 1000)
    # Only the game's own lines: no list of a leak checker's suppressions.
    start_game LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"
    find_window
    kill -TERM "$game_pid"
    wait_exit
    expect_status 0
    [ "$(wc -l <"$work/game.err")" -eq 1 ] || fail "not one line on stderr: $(cat "$work/game.err")"
    grep -q "line $((lines + 1)) is cut short" "$work/game.err" ||
      fail "stderr does not name the cut line $((lines + 1)): $(cat "$work/game.err")"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
