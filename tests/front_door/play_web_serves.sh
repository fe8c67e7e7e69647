#!/usr/bin/env bash
# ./play web as a newcomer runs it: it must build the site, print the address
# it serves, answer there with the page, the game and its data, and listen
# on 127.0.0.1 only. It serves until stopped; this script stops it.
#   play_web_serves.sh [TREE]   (default: the tree this script is in)
set -uo pipefail

tree="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
build_seconds="${PLAY_BUILD_SECONDS:-600}"
work="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-play-web-XXXXXX")"
play_pid=""

cleanup() {
  [ -n "$play_pid" ] && kill "$play_pid" 2>/dev/null && wait "$play_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "play web: FAIL: $*" >&2
  [ -s "$work/play.log" ] && { echo "--- the last lines of ./play web:" >&2; tail -n 30 "$work/play.log" >&2; }
  exit 1
}

# Any free port, so this runs beside a player's own ./play web.
(cd "$tree" && GUYWORLD_WEB_PORT=0 exec ./play web) >"$work/play.log" 2>&1 </dev/null &
play_pid=$!
address=""
deadline=$((SECONDS + build_seconds))
while [ -z "$address" ]; do
  kill -0 "$play_pid" 2>/dev/null || fail "./play web ended before it served"
  [ $SECONDS -lt $deadline ] || fail "./play web printed no address within ${build_seconds} s"
  address="$(sed -n 's|^Serving \(http://127\.0\.0\.1:[0-9]*/\)$|\1|p' "$work/play.log")"
  sleep 0.2
done
port="${address##*:}"
port="${port%/}"

# The page, the game and its data, as a browser asks for them.
node - "$address" <<'NODE' || fail "the site at $address is not served whole"
const base = process.argv[2];
(async () => {
  const wanted = { '': 'text/html', 'guyworld.js': 'text/javascript', 'guyworld.wasm': 'application/wasm',
                   'guyworld-worlds.pack': 'application/octet-stream', 'guyworld-check.js': 'text/javascript',
                   'guyworld-check.wasm': 'application/wasm' };
  for (const [name, type] of Object.entries(wanted)) {
    const response = await fetch(base + name);
    const body = Buffer.from(await response.arrayBuffer());
    if (!response.ok || !response.headers.get('content-type').startsWith(type) || body.length === 0) {
      throw new Error(`${base}${name}: ${response.status} ${response.headers.get('content-type')}`);
    }
  }
  const page = await (await fetch(base)).text();
  if (!page.includes('guyworld.js') || !page.includes('<canvas')) throw new Error('the page does not load the game');
})().catch((error) => { console.error(error.message); process.exit(1); });
NODE

# Listening on the loopback address alone: 127.0.0.1 is 0100007F in /proc.
hex_port="$(printf '%04X' "$port")"
listening="$(awk -v port="$hex_port" 'NR > 1 && $4 == "0A" && substr($2, index($2, ":") + 1) == port { print $2 }' \
  /proc/net/tcp /proc/net/tcp6)"
[ "$listening" = "0100007F:$hex_port" ] || fail "port $port listens on [$listening], not on 127.0.0.1 alone"
echo "play web: serves $address on 127.0.0.1 only"
