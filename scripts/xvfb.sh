# Sourced by the scripts and tests that need an X server of their own.
#
#   xvfb_start FOLDER [SCREEN]   starts Xvfb (1280x1024 unless SCREEN says
#                                otherwise) and exports DISPLAY; FOLDER keeps
#                                its display number and its log
#   xvfb_stop                    ends it
#
# -displayfd picks a free display number, so runs can go side by side. The
# server's process id is in xvfb_pid; $XVFB names the program where it is not
# Xvfb on the PATH. xvfb_start returns 1, with the reason on standard error,
# when the server is missing or does not come up within 30 seconds (it
# takes well under one; the bound is for a machine that is very busy).
xvfb_pid=""

xvfb_start() {
  local folder="$1" screen="${2:-1280x1024}" program="${XVFB:-Xvfb}"
  if ! command -v "$program" >/dev/null; then
    echo "Xvfb is not installed (apt-get install xvfb)" >&2
    return 1
  fi
  "$program" -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
    3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do
    [ -s "$folder/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$folder/display" ]; then
    echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
  unset WAYLAND_DISPLAY
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  return 0
}

# Presses Escape in WINDOW until the process PID has ended, sending it again
# for a press lost before the window took the focus: up to TRIES presses,
# waiting three seconds after each. Returns 1 while the process still runs.
#   xvfb_escape_until_gone WINDOW PID [TRIES]
xvfb_escape_until_gone() {
  local window="$1" pid="$2" tries="${3:-5}"
  for _ in $(seq "$tries"); do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape 2>/dev/null || true
    for _ in $(seq 60); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.05
    done
  done
  ! kill -0 "$pid" 2>/dev/null
}
