#!/usr/bin/env bash
# Builds the Debian package and checks it as a Debian maintainer would:
# lintian finds nothing in it (no error, warning, info or pedantic tag), and
# the metainfo passes appstreamcli's pedantic check without an issue. Then
# tries it as a player gets it: installed with apt-get when run as root (and
# removed again at the end), otherwise unpacked into a temporary root. The
# programs are in /usr/games, each with its manual page; the menu entry
# validates, and the installed game, started from the launcher on its own X
# server in a fresh HOME, must open its window, seed the World folder and end
# with status 0 on Escape. Runs side by side share the machine's one package
# database: one at a time installs, checks and removes, under a lock; a run
# that waits too long for it, or finds the game installed by someone else,
# checks an unpacked copy instead.
#   scripts/check-install.sh [RELEASE_BUILD_DIR]   (default: build/release, built first)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ge 1 ]; then
  build="$(cd "$1" && pwd)"
else
  build="$repo/build/release"
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)")
fi

app_id=org.guyworld.guyworld
programs=(guyworld guyworld-launch guyworld-solve guyworld-render guyworld-worldgen)
scratch="$(mktemp -d "${TMPDIR:-/tmp}/guyworld-package-XXXXXX")"
installed=""
source "$(dirname "$0")/xvfb.sh"
game_pid=""

# The lock is the machine's, whatever TMPDIR says. The mark, kept across
# restarts, says that the installed game is one that a check put there and
# must take away again, even when that check was killed before it could.
lock=/tmp/guyworld-check-install.lock
ours_mark=/var/tmp/guyworld-check-install.installed
# apt-get waits this long for dpkg's own lock, which other programs take too.
apt_wait=(-o DPkg::Lock::Timeout=120)

remove_ours() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${apt_wait[@]}" guyworld \
    >>"$scratch/purge.log" 2>&1 && rm -f "$ours_mark"
}

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  xvfb_stop
  [ -n "$installed" ] && remove_ours
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$scratch/game.log" ] && { echo "--- the game's output:" >&2; cat "$scratch/game.log" >&2; }
  exit 1
}

# ---- The package ------------------------------------------------------------
(cd "$build" && cpack --config CPackConfig.cmake -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch/package"/guyworld_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single guyworld .deb"
deb="$(realpath "${debs[0]}")"
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = guyworld ] || fail "the package is not named guyworld"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -xF "$library" >/dev/null ||
    fail "Depends lacks $library: $depends"
done

# Its programs are games: nothing in /usr/bin.
in_bin="$(dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/bin\// { print $6 }')"
[ -z "$in_bin" ] || fail "the package installs into /usr/bin: $in_bin"

# ---- What a Debian maintainer checks ---------------------------------------
# Every tag counts, the informational ones too; an override is shown with its
# reason. (lintian says that it runs as root; that line is not its finding.)
command -v lintian >/dev/null || fail "lintian is not installed (apt-get install lintian)"
# --fail-on none: a finding is judged below; a failure of lintian itself fails here.
lintian --fail-on none --display-info --pedantic --show-overrides "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian failed: $(cat "$scratch/lintian.log")"
report="$(grep -v 'running with root privileges' "$scratch/lintian.log" || true)"
echo "lintian: ${report:-no tags}"
tags="$(grep -E '^[EWIPX]: ' <<<"$report" || true)"
[ -z "$tags" ] || fail "lintian finds: $tags"

# ---- Installed or unpacked --------------------------------------------------
package_state() {
  dpkg-query -W -f='${db:Status-Status}' guyworld 2>/dev/null || true
}
locked=""
if [ "$(id -u)" -eq 0 ]; then
  exec 9>"$lock"
  if flock -w 120 9; then
    locked=yes
    # Left by a check that was killed before it removed it.
    if [ -e "$ours_mark" ]; then
      case "$(package_state)" in
        "" | not-installed) rm -f "$ours_mark" ;;
        *) remove_ours || fail "cannot remove the game an earlier check left: $(cat "$scratch/purge.log")" ;;
      esac
    fi
  else
    echo "note: another package check held the lock for 120 s"
  fi
fi
if [ -n "$locked" ] && [ "$(package_state)" != installed ]; then
  touch "$ours_mark"
  installed=yes
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${apt_wait[@]}" \
    "$deb" >"$scratch/install.log" 2>&1 || fail "apt-get install failed: $(cat "$scratch/install.log")"
  [ "$(package_state)" = installed ] || fail "apt-get left guyworld $(package_state)"
  root=""
  echo "installed with apt-get"
else
  [ -n "$locked" ] && echo "note: guyworld is installed already, not by a package check"
  dpkg-deb -x "$deb" "$scratch/root"
  root="$scratch/root"
  echo "unpacked into $root"
fi
usr="$root/usr"

# Debian's games live in /usr/games, each program with its manual page.
for program in "${programs[@]}"; do
  [ -x "$usr/games/$program" ] || fail "$usr/games/$program is not installed"
  page="$usr/share/man/man6/$program.6.gz"
  [ -s "$page" ] || fail "no manual page $page for $program"
  warnings="$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)" || fail "man -l $page failed: $warnings"
  [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
done

# The default Worlds and the pack: every World the source tree ships.
shipped=()
for world in "$repo/worlds"/*.dat; do
  shipped+=("$(basename "$world" .dat)")
done
[ "${#shipped[@]}" -ge 12 ] || fail "the source tree holds only ${#shipped[@]} Worlds"
for world in "${shipped[@]}"; do
  [ -s "$usr/share/guyworld/worlds/$world.dat" ] || fail "the World $world.dat is not installed"
done
for doc in README.md licenses/Terminus-Font-OFL.txt; do
  [ -s "$usr/share/doc/guyworld/$doc" ] || fail "$usr/share/doc/guyworld/$doc is not installed"
done

desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "no menu entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
grep -Eq "error|warning" <<<"$report" && fail "desktop-file-validate: $report"
report="$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)" ||
  fail "appstreamcli validate: $report"
# Without an issue it says only that; with any, pedantic ones too, it counts them.
grep -q 'Validation was successful\.$' <<<"$report" || fail "appstreamcli validate --pedantic: $report"
echo "appstreamcli validate --pedantic: $report"

# The entry starts the installed launcher and names the installed icon.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$usr/games/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 64 128; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon $png"
  # Width and height are the big-endian words at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

# The installed render tool draws an installed World.
"$usr/games/guyworld-render" "$usr/share/guyworld/worlds/M1-Norm.dat" "$scratch/M1-Norm.png" ||
  fail "the installed guyworld-render failed"
# The installed generator makes a World, and its code brings it back.
"$usr/games/guyworld-worldgen" --random --seed 1 --grade 3 "$scratch/G3.dat" >/dev/null ||
  fail "the installed guyworld-worldgen made no World"
code="$("$usr/games/guyworld-worldgen" --code "$scratch/G3.dat")" || fail "no code of the generated World"
"$usr/games/guyworld-worldgen" --from-code "$code" "$scratch/G3-back.dat" >/dev/null &&
  cmp -s "$scratch/G3.dat" "$scratch/G3-back.dat" || fail "the installed guyworld-worldgen's code did not bring the World back"

# ---- Started from the launcher ----------------------------------------------
# Neither the server nor the game holds the lock (descriptor 9) after this
# script, should they outlive it.
xvfb_start "$scratch" 9>&- || fail "no X server for the installed game"
display="$DISPLAY"

home="$scratch/home"
mkdir -p "$home" "$scratch/cwd"
# As the menu entry starts it, with its options.
read -ra exec_words <<<"$exec_line"
(cd "$scratch/cwd" &&
  exec env -u XDG_DATA_HOME -u WAYLAND_DISPLAY HOME="$home" DISPLAY="$display" \
    "$usr/games/${exec_words[0]}" "${exec_words[@]:1}") >"$scratch/game.log" 2>&1 9>&- &
game_pid=$!

window="$(DISPLAY="$display" timeout 60 xdotool search --sync --onlyvisible --name '^guyworld$' |
  head -n1)" || true
[ -n "$window" ] || fail "no window titled guyworld opened"
echo "window $window on $display"

# Escape at the World prompt ends the game.
DISPLAY="$display" xvfb_escape_until_gone "$window" "$game_pid" 10 ||
  fail "the game did not end on Escape"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

folder="$home/.local/share/guyworld"
for world in "${shipped[@]}"; do
  cmp -s "$usr/share/guyworld/worlds/$world.dat" "$folder/$world.dat" ||
    fail "the World folder $folder was not given $world.dat"
done
echo "package check passed"
