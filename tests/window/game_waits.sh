# Sourced by the real-window test scripts, which define fail and keep the
# game's process in game_pid: the waits for what the game must come to show
# or do, and its ending. The bounds are generous, as the machine may be
# busy; a game that works gets there long before.
WAIT_SECONDS=30
WAIT_MS=$((WAIT_SECONDS * 1000))

# Waits until a command succeeds, looking every 20 ms; fails, naming WHAT,
# once WAIT_SECONDS have gone by.
#   wait_for WHAT COMMAND [ARG...]
wait_for() {
  local what="$1" deadline=$((SECONDS + WAIT_SECONDS))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what: not within $WAIT_SECONDS s"
    sleep 0.02
  done
}

game_gone() {
  ! kill -0 "$game_pid" 2>/dev/null
}

# Waits for the game to end; sets status.
wait_exit() {
  wait_for "the end of the game" game_gone
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

expect_status() {
  [ "$status" = "$1" ] || fail "exit status $status, want $1"
}
