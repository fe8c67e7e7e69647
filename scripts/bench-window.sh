#!/usr/bin/env bash
# The window benchmark, side by side with a bare SDL program on its own Xvfb:
#   - start-up: exec to the first presented frame with something on it (the
#     World prompt for the game, the one frame of the bare program), timed by
#     an LD_PRELOAD shim around SDL_UpdateWindowSurface(Rects) in both;
#   - peak memory (VmHWM) of both, at that point, and with World 1 loaded
#     against the same bare program (the windows are of one size: the game
#     shows both its screens in a window of the graphics screen's size);
#   - idle CPU and wake-ups a second over IDLE_SECONDS (20) in every waiting
#     state (World prompt, file prompt, Calibration, play, editor, pause),
#     each in its own game, all measured at once beside the bare program
#     waiting in SDL's own wait; a wake-up is a voluntary context switch of
#     any of the process's threads; the same again on Wayland, both programs
#     on a compositor (weston) nested on the Xvfb;
#   - the cost of a held key: wake-ups a second while the server repeats it,
#     the game's against the bare program's;
#   - key latency: an XTEST key press to the host taking the key event, and
#     to the present that shows it;
#   - load time: World 1's Enter at the file prompt to the present that shows
#     the Calibration message (the World read and drawn in between).
# Usage: scripts/bench-window.sh   (RUNS=N, GUYWORLD_BIN=path, SCREEN=WxH,
#        IDLE_SECONDS=N, BENCH_SUMMARY=FILE for the figures as NAME=VALUE
#        lines, VERBOSE=1)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-10}"
idle_seconds="${IDLE_SECONDS:-20}"
screen="${SCREEN:-1280x1024}"
game="${GUYWORLD_BIN:-$root/build/release/guyworld}"
tools="${BENCH_TOOLS_DIR:-$root/build/bench-window}"

if [ ! -x "$game" ]; then
  echo "Building the release game..."
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target guyworld)
fi
game="$(realpath "$game")"
mkdir -p "$tools"
tools="$(cd "$tools" && pwd)"
cc -O2 $(pkg-config --cflags sdl2) -o "$tools/bare_window" "$root/bench/window/bare_window.c" \
  $(pkg-config --libs sdl2)
cc -O2 -shared -fPIC $(pkg-config --cflags sdl2) -o "$tools/present_shim.so" \
  "$root/bench/window/present_shim.c" -ldl
cc -O2 -o "$tools/bench_launch" "$root/bench/window/bench_launch.c"
cc -O2 -o "$tools/bench_key" "$root/bench/window/bench_key.c" -lX11 -lXtst

work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-bench-XXXXXX")"
mkdir -p "$work/run"
source "$(dirname "$0")/xvfb.sh"
pid=""
compositor_pid=""
idle_pids=()
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  for p in "${idle_pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  if [ -n "$compositor_pid" ]; then kill "$compositor_pid" 2>/dev/null || true; fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start "$work" "$screen" || exit 1

# The bare window gets the size the game picks: 640 x 480 at the largest
# whole-number scale that fits the screen.
screen_w="${screen%x*}"
screen_h="${screen#*x}"
scale=$((screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480))
[ "$scale" -ge 1 ] || scale=1
bare_w=$((640 * scale))
bare_h=$((480 * scale))

# Starts one program under the shim; sets pid, startup_ns and hwm_kb.
launch() {
  log="$1"
  shift
  rm -f "$log"
  (cd "$work/run" && BENCH_PRESENT_LOG="$log" exec "$tools/bench_launch" "$tools/present_shim.so" "$@") \
    >/dev/null 2>&1 &
  pid=$!
  startup_ns=""
  for _ in $(seq 2000); do
    startup_ns="$(awk '$1 == "present" && $4 > 0 { print $2; exit }' "$log" 2>/dev/null || true)"
    [ -n "$startup_ns" ] && break
    sleep 0.005
  done
  [ -n "$startup_ns" ] || { echo "no frame presented by $*" >&2; exit 1; }
  sleep 0.2
  hwm_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
}

stop() {
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Voluntary context switches of all the process's threads: each is a sleep,
# so each is one wake-up after it.
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}

# CPU time of all the process's threads in ns, from the scheduler's own
# count: finer than the clock ticks of utime and stime, of which an idle game
# earns one or two in five seconds.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One run of each first, not counted, so both start from a warm disk cache.
launch "$work/warm.log" "$tools/bare_window" "$bare_w" "$bare_h"; stop
launch "$work/warm.log" "$game"; stop

: >"$work/bare.start"; : >"$work/game.start"; : >"$work/bare.hwm"; : >"$work/game.hwm"
for i in $(seq "$runs"); do
  launch "$work/bare.$i.log" "$tools/bare_window" "$bare_w" "$bare_h"
  echo "$startup_ns" >>"$work/bare.start"; echo "$hwm_kb" >>"$work/bare.hwm"
  stop
  launch "$work/game.$i.log" "$game"
  echo "$startup_ns" >>"$work/game.start"; echo "$hwm_kb" >>"$work/game.hwm"
  stop
done

# Waits until LOG has a present at or after SINCE_NS and then none for 300 ms.
wait_quiet() {
  local log="$1" since="$2" lines=-1 quiet=0 now
  for _ in $(seq 250); do
    now="$(wc -l <"$log")"
    if [ "$now" = "$lines" ] && awk -v s="$since" '$1 == "present" && $3 >= s { f = 1 } END { exit !f }' "$log"; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 15 ] && return 0
    else
      quiet=0
    fi
    lines="$now"
    sleep 0.02
  done
  echo "the game did not settle after the key (log $log)" >&2
  exit 1
}

# Waits until LOG has had no new line for 300 ms: the keys that change
# nothing on the screen (Calibration's) leave no present to wait for.
settle() {
  local log="$1" lines=-1 quiet=0 now
  for _ in $(seq 250); do
    now="$(wc -l <"$log")"
    if [ "$now" = "$lines" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 15 ] && return 0
    else
      quiet=0
    fi
    lines="$now"
    sleep 0.02
  done
  echo "the game did not settle after a key (log $log)" >&2
  exit 1
}

# The window of a program by its process.
window_of() {
  local found=""
  for _ in $(seq 200); do
    found="$(xdotool search --pid "$1" 2>/dev/null | head -n1 || true)"
    [ -n "$found" ] && break
    sleep 0.02
  done
  [ -n "$found" ] || { echo "no window for process $1" >&2; exit 1; }
  echo "$found"
}

# Idle: one game in each waiting state, driven there by its keys, and the
# bare program, all left alone together for the same seconds. Each is
# started with the environment given (the video driver); FOCUS, a function
# given the program's process, gives it the keyboard before each key.
# Writes one line per state, NAME CPU_PERCENT WAKEUPS_PER_S, to OUT, and
# leaves the programs running, their processes in idle_pid and idle_pids.
#   measure_idle OUT FOCUS [NAME=VALUE...]
cp "$root/worlds/M1-Norm.dat" "$work/run/"
idle_states=(prompt file_prompt calibration play editor pause)
declare -A idle_keys=(
  [prompt]=""
  [file_prompt]="1"
  [calibration]="1 Return"
  [play]="1 Return Up Down Left Right"
  [editor]="0 x Return"
  [pause]="1 Return Up Down Left Right Pause"
)
declare -A idle_pid=()
idle_pids=()
measure_idle() {
  local out="$1" focus="$2" state log
  shift 2
  idle_pid=()
  idle_pids=()
  for state in "${idle_states[@]}"; do
    log="$work/idle.$state.log"
    launch "$log" env "$@" "$game"
    local sent=0
    for key in ${idle_keys[$state]}; do
      "$focus" "$pid"
      "$tools/bench_key" "$key" >/dev/null
      settle "$log"
      sent=$((sent + 1))
    done
    # The shim logs each batch of events with a key press: one a key here.
    [ "$(grep -c '^key' "$log" || true)" -ge "$sent" ] ||
      { echo "the keys for the $state state did not reach the game (log $log)" >&2; exit 1; }
    idle_pid[$state]="$pid"
    idle_pids+=("$pid")
    pid=""
  done
  launch "$work/idle.bare.log" env "$@" "$tools/bare_window" "$bare_w" "$bare_h"
  idle_pid[bare]="$pid"
  idle_pids+=("$pid")
  pid=""
  sleep 1
  local -A ns0=() wk0=() ns1=() wk1=()
  for state in "${idle_states[@]}" bare; do
    ns0[$state]="$(cpu_ns "${idle_pid[$state]}")"; wk0[$state]="$(wakeups "${idle_pid[$state]}")"
  done
  sleep "$idle_seconds"
  for state in "${idle_states[@]}" bare; do
    ns1[$state]="$(cpu_ns "${idle_pid[$state]}")"; wk1[$state]="$(wakeups "${idle_pid[$state]}")"
    kill -0 "${idle_pid[$state]}" 2>/dev/null || { echo "the $state program ended while idle" >&2; exit 1; }
  done
  : >"$out"
  for state in "${idle_states[@]}" bare; do
    awk -v s="$state" -v n="$((ns1[$state] - ns0[$state]))" -v w="$((wk1[$state] - wk0[$state]))" \
      -v t="$idle_seconds" 'BEGIN { printf "%s %.3f %.2f\n", s, n / (t * 1e9) * 100, w / t }' >>"$out"
  done
}

stop_idle() {
  for p in "${idle_pids[@]}"; do
    kill -TERM "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  idle_pids=()
}

focus_window_of() {
  xdotool windowfocus --sync "$(window_of "$1")"
}
measure_idle "$work/idle.txt" focus_window_of
bare_window_id="$(window_of "${idle_pid[bare]}")"

# A held key: the server repeats it some 25 times a second; what each
# program pays for that over 3 s of repeats, after the repeat delay. The
# game's log counts the repeats (a batch each).
held_wakeups() {
  local target="$1" window_id="$2" log="${3:-/dev/null}" before after keys
  xdotool windowfocus --sync "$window_id"
  xdotool keydown x
  sleep 1
  before="$(wakeups "$target")"
  keys="$(grep -c '^key' "$log" || true)"
  sleep 3
  after="$(wakeups "$target")"
  keys="$(($(grep -c '^key' "$log" || true) - keys))"
  xdotool keyup x
  sleep 0.3
  awk -v d="$((after - before))" -v k="$keys" 'BEGIN { printf "%.1f %.1f\n", d / 3, k / 3 }'
}
read -r held_game held_repeats < <(held_wakeups "${idle_pid[prompt]}" \
  "$(window_of "${idle_pid[prompt]}")" "$work/idle.prompt.log")
read -r held_bare _ < <(held_wakeups "${idle_pid[bare]}" "$bare_window_id")
stop_idle

# Key latency on one more game run.
launch "$work/idle.log" "$game"
sleep 0.5
window="$(xdotool search --name '^guyworld$' | head -n1)"
xdotool windowfocus --sync "$window"
"$tools/bench_key" 0 >/dev/null  # to the file-name prompt, where each key shows
sleep 0.5
: >"$work/key.taken"; : >"$work/key.shown"
for i in $(seq 20); do
  if [ $((i % 2)) -eq 1 ]; then key=a; else key=BackSpace; fi
  sent="$("$tools/bench_key" "$key")"
  sleep 0.1
  awk -v sent="$sent" '$1 == "key" && $3 >= sent { print ($3 - sent) / 1e6; exit }' \
    "$work/idle.log" >>"$work/key.taken"
  awk -v sent="$sent" '$1 == "present" && $3 >= sent { print ($3 - sent) / 1e6; exit }' \
    "$work/idle.log" >>"$work/key.shown"
done
stop

# The load time. The Enter press is time-stamped by the XTEST sender. The
# frame that shows the Calibration message is the first present after it
# whose text row 12 (picture rows 176 to 191, hashed by the shim) is that of
# the frame the game shows once it has gone quiet, waiting for the first
# direction key: frames drawn while the World is read lack the message.
export BENCH_BAND_Y="176 192"


: >"$work/load.ms"; : >"$work/load.taken"; : >"$work/load.presents"; : >"$work/load.hwm"
for i in $(seq "$runs"); do
  log="$work/load.$i.log"
  launch "$log" "$game"
  window="$(xdotool search --name '^guyworld$' | head -n1)"
  xdotool windowfocus --sync "$window"
  sent="$("$tools/bench_key" 1)"
  wait_quiet "$log" "$sent"  # the file prompt
  prompt_hash="$(awk '$1 == "present" { h = $5 } END { print h }' "$log")"
  sent="$("$tools/bench_key" Return)"
  wait_quiet "$log" "$sent"  # the World drawn, Calibration waiting
  kill -0 "$pid" 2>/dev/null || { echo "the game ended while loading World 1" >&2; exit 1; }
  awk -v sent="$sent" -v prompt="$prompt_hash" -v ms="$work/load.ms" -v taken="$work/load.taken" \
    -v presents="$work/load.presents" '
    $1 == "key" && $3 >= sent && !k { k = $3 }
    $1 == "present" && $3 >= sent { n++; t[n] = $3; h[n] = $5 }
    END {
      if (!n || h[n] == prompt) { print "no frame after the Enter changed row 12" > "/dev/stderr"; exit 1 }
      for (i = 1; h[i] != h[n]; i++) {}
      printf "%.3f\n", (t[i] - sent) / 1e6 >> ms
      printf "%.3f\n", (k - sent) / 1e6 >> taken
      print i >> presents
    }' "$log"
  awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" >>"$work/load.hwm"
  stop
done
unset BENCH_BAND_Y

# Idle on Wayland: the same waiting states and the bare window on a Wayland
# compositor (weston) nested on the same X server through its X11 backend,
# at the X screen's size; keys go through the X server to the compositor's
# window and on to the newest program there, which has the keyboard.
wayland_runtime="$work/wayland"
mkdir -m 700 "$wayland_runtime"
XDG_RUNTIME_DIR="$wayland_runtime" weston --backend=x11-backend.so --use-pixman --no-config \
  --socket=guyworld-bench --width="$screen_w" --height="$screen_h" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
compositor_pid=$!
for _ in $(seq 600); do
  [ -S "$wayland_runtime/guyworld-bench" ] && break
  sleep 0.05
done
[ -S "$wayland_runtime/guyworld-bench" ] || { echo "weston did not start: $(cat "$work/weston.log")" >&2; exit 1; }
# The X focus on the compositor's window once, before any program comes:
# the compositor takes the keyboard from its programs when the X focus
# moves, and does not always give it back. The newest program has it.
xdotool windowfocus --sync "$(xdotool search --sync --class '^Weston Compositor$' | head -n1)"
keyboard_stays() { :; }
measure_idle "$work/idle_wayland.txt" keyboard_stays XDG_RUNTIME_DIR="$wayland_runtime" \
  WAYLAND_DISPLAY=guyworld-bench SDL_VIDEODRIVER=wayland
stop_idle
kill "$compositor_pid" 2>/dev/null || true
wait "$compositor_pid" 2>/dev/null || true
compositor_pid=""

bare_ms="$(median <"$work/bare.start" | awk '{ printf "%.1f", $1 / 1e6 }')"
game_ms="$(median <"$work/game.start" | awk '{ printf "%.1f", $1 / 1e6 }')"
bare_min="$(sort -n "$work/bare.start" | head -n1 | awk '{ printf "%.1f", $1 / 1e6 }')"
game_min="$(sort -n "$work/game.start" | head -n1 | awk '{ printf "%.1f", $1 / 1e6 }')"
bare_hwm="$(median <"$work/bare.hwm")"
game_hwm="$(median <"$work/game.hwm")"

echo "Window benchmark on Xvfb $screen, bare window ${bare_w}x${bare_h}, $runs runs each"
echo "start-up, exec to the first frame with content (median, fastest):"
printf "  bare SDL window   %7s ms  %7s ms\n" "$bare_ms" "$bare_min"
printf "  guyworld prompt   %7s ms  %7s ms\n" "$game_ms" "$game_min"
awk -v g="$game_ms" -v b="$bare_ms" -v gm="$game_min" -v bm="$bare_min" \
  'BEGIN { printf "  start-up ratio    %7.2f     %7.2f      (goal 1.1)\n", g / b, gm / bm }'
echo "peak memory (VmHWM, median):"
awk -v g="$game_hwm" -v b="$bare_hwm" 'BEGIN {
  printf "  bare SDL window   %7.1f MiB\n  guyworld prompt   %7.1f MiB\n", b / 1024, g / 1024
  printf "  memory ratio      %7.2f\n", g / b }'
echo "idle over ${idle_seconds} s, all at once (CPU % of one core, wake-ups a second):"
while read -r state cpu wakes; do
  printf "  %-12s %7s %%  %7s /s\n" "$state" "$cpu" "$wakes"
done <"$work/idle.txt"
echo "idle on Wayland over ${idle_seconds} s, all at once (CPU % of one core, wake-ups a second):"
while read -r state cpu wakes; do
  printf "  %-12s %7s %%  %7s /s\n" "$state" "$cpu" "$wakes"
done <"$work/idle_wayland.txt"
printf "a held key, %s repeats a second: the game %s wake-ups a second, the bare window %s\n" \
  "$held_repeats" "$held_game" "$held_bare"
taken_med="$(median <"$work/key.taken")"
taken_max="$(sort -n "$work/key.taken" | tail -n1)"
shown_med="$(median <"$work/key.shown")"
shown_max="$(sort -n "$work/key.shown" | tail -n1)"
printf "key press to the key taken by the host: median %.2f ms, max %.2f ms (goal 2 ms)\n" \
  "$taken_med" "$taken_max"
printf "key press to the frame that shows it:   median %.2f ms, max %.2f ms\n" "$shown_med" "$shown_max"
if [ -n "${VERBOSE:-}" ]; then
  echo "key taken, each press (ms): $(tr '\n' ' ' <"$work/key.taken")"
  echo "key shown, each press (ms): $(tr '\n' ' ' <"$work/key.shown")"
fi
load_med="$(median <"$work/load.ms")"
load_min="$(sort -n "$work/load.ms" | head -n1)"
load_max="$(sort -n "$work/load.ms" | tail -n1)"
printf "World 1 Enter to the Calibration frame:  median %.1f ms, fastest %.1f ms, slowest %.1f ms (limit 33 ms)\n" \
  "$load_med" "$load_min" "$load_max"
printf "  of which Enter to the key taken: median %.2f ms; presents during the load: median %s\n" \
  "$(median <"$work/load.taken")" "$(median <"$work/load.presents")"
load_hwm="$(median <"$work/load.hwm")"
awk -v g="$load_hwm" -v b="$bare_hwm" 'BEGIN {
  printf "peak memory with World 1 loaded (VmHWM, median): %.1f MiB; the bare window: %.1f MiB; ratio %.2f (goal 1.2)\n", g / 1024, b / 1024, g / b }'
if [ -n "${VERBOSE:-}" ]; then
  echo "load, each run (ms): $(tr '\n' ' ' <"$work/load.ms")"
fi
if [ -n "${BENCH_SUMMARY:-}" ]; then
  {
    awk -v bs="$bare_ms" -v gs="$game_ms" -v bh="$bare_hwm" -v gh="$game_hwm" -v lm="$load_med" \
      -v ln="$load_min" -v lx="$load_max" -v tm="$taken_med" -v sm="$shown_med" -v runs="$runs" \
      -v screen="$screen" -v lh="$load_hwm" -v is="$idle_seconds" \
      -v hg="$held_game" -v hb="$held_bare" -v hr="$held_repeats" -v bm="$bare_min" \
      -v gm="$game_min" 'BEGIN {
      printf "runs=%s\nscreen=%s\nidle_seconds=%s\n", runs, screen, is
      printf "startup_bare_ms=%.1f\nstartup_game_ms=%.1f\nstartup_ratio=%.2f\n", bs, gs, gs / bs
      printf "startup_bare_min_ms=%.1f\nstartup_game_min_ms=%.1f\nstartup_min_ratio=%.2f\n", bm, gm, gm / bm
      printf "hwm_bare_mib=%.1f\nhwm_game_mib=%.1f\nmemory_ratio=%.2f\n", bh / 1024, gh / 1024, gh / bh
      printf "hwm_loaded_mib=%.1f\nmemory_loaded_ratio=%.2f\n", lh / 1024, lh / bh
      printf "held_repeats_per_s=%s\nheld_game_wakeups_per_s=%s\nheld_bare_wakeups_per_s=%s\n", hr, hg, hb
      printf "key_taken_ms=%.2f\nkey_shown_ms=%.2f\n", tm, sm
      printf "load_ms=%.1f\nload_min_ms=%.1f\nload_max_ms=%.1f\n", lm, ln, lx }'
    awk '{ printf "idle_cpu_%s_percent=%s\nidle_wakeups_%s_per_s=%s\n", $1, $2, $1, $3 }' "$work/idle.txt"
    awk '{ printf "idle_wayland_cpu_%s_percent=%s\nidle_wayland_wakeups_%s_per_s=%s\n", $1, $2, $1, $3 }' \
      "$work/idle_wayland.txt"
  } >"$BENCH_SUMMARY"
fi
