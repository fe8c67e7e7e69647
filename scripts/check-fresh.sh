#!/usr/bin/env bash
# The project on a brand-new machine: makes a minimal Debian 12 root with
# debootstrap, clones the committed project into it and there, as root, runs
# ./test (which must install everything it uses) and then ./play on its own X
# server to the World prompt. Every test must pass and none may be skipped.
# Takes several minutes and the Debian mirror that /etc/apt names (or
# GUYWORLD_MIRROR); run as root. Not part of ./test.
#   scripts/check-fresh.sh [--keep]   (--keep leaves the root for a look)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
keep=""
[ "${1:-}" = --keep ] && keep=yes
started=$SECONDS

if [ "$(id -u)" -ne 0 ]; then
  echo "check-fresh: debootstrap and chroot need root" >&2
  exit 1
fi
# shellcheck source=ensure-packages.sh
source "$repo/scripts/ensure-packages.sh"
ensure_packages "${FRESH_PACKAGES[@]}"

# The first Debian archive that apt is set up with (deb822 or one-line form).
mirror="${GUYWORLD_MIRROR:-}"
if [ -z "$mirror" ]; then
  mirror="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ && $2 ~ /\/debian\/?$/ {print $2; exit}')"
fi
if [ -z "$mirror" ]; then
  mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" {for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\/.*\/debian\/?$/) {print $i; exit}}')"
fi
[ -n "$mirror" ] || { echo "check-fresh: no Debian mirror in /etc/apt; set GUYWORLD_MIRROR" >&2; exit 1; }

root="$(mktemp -d "${TMPDIR:-/var/tmp}/guyworld-fresh-XXXXXX")"
# mktemp gives 0700; a machine's / lets every user pass, and the permission
# tests, which play as nobody, need that.
chmod 755 "$root"
log="$root.log"
cleanup() {
  # The mounts live in their own namespace and are gone with it; never remove
  # a tree that still has something mounted inside it.
  if grep -qF " $root/" /proc/mounts; then
    echo "check-fresh: $root still has mounts; left in place" >&2
  elif [ -z "$keep" ]; then
    rm -rf "$root"
  else
    echo "check-fresh: the root is kept in $root"
  fi
}
trap cleanup EXIT

echo "check-fresh: debootstrap bookworm from $mirror into $root (log: $log)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; echo "check-fresh: debootstrap failed" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No services start inside the root while packages are installed.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

# The committed project, as a newcomer's clone has it.
git clone --quiet --no-hardlinks "$repo" "$root/root/guyworld"
echo "check-fresh: cloned $(git -C "$root/root/guyworld" rev-parse --short HEAD)"

# Inside the root: ./test, then ./play to the World prompt. In a mount
# namespace of its own, so the mounts end with it.
echo "check-fresh: ./test and ./play inside the root (after $((SECONDS - started)) s)"
status=0
unshare --mount --propagation private -- bash -euo pipefail -c '
  root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mkdir -p "$root/dev/pts"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  }
  echo "=== ./test"
  in_root bash -c "cd /root/guyworld && ./test"
  echo "=== ./play"
  in_root bash -c "cd /root/guyworld && tests/front_door/play_to_prompt.sh"
' check-fresh "$root" >>"$log" 2>&1 || status=$?

# The suite's closing lines of both builds, what did not run, and the play.
grep -E '^(=== |Installing )|tests passed|\((Skipped|Failed|Not Run)\)|^play: |FAIL' "$log" |
  cut -c1-200
if grep -qE '\((Skipped|Not Run|Failed)\)' "$log"; then
  echo "check-fresh: FAILED: a test was skipped, failed or did not run (see $log)"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  tail -n 30 "$log"
  echo "check-fresh: FAILED with status $status (see $log)"
  exit 1
fi
echo "check-fresh: passed in $((SECONDS - started)) s: ./test and ./play on a fresh Debian 12 root"
