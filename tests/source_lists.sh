#!/usr/bin/env bash
# The build lists its sources by name and never looks for files itself, so a
# new file that no list names would sit there unbuilt and untested. Every C
# and C++ source under src, tests, tools, bench and fuzz must be named (outside
# a comment) in the CMakeLists.txt or a .cmake file of its folder or of a
# folder above it, or in the script of scripts/ that builds it; every World of
# worlds/ in the shipped Worlds' list.
#
#   source_lists.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1

# A CMake or shell file without its comments.
uncommented() {
  sed 's/#.*$//' "$1"
}

names() {  # FILE NAME: whether FILE names NAME as a word of its own
  # Not through a pipe: grep -q stops reading at the first match.
  grep -qE "(^|[^A-Za-z0-9_.-])$(sed 's/[.]/[.]/g' <<<"$2")([^A-Za-z0-9_.-]|$)" <(uncommented "$1")
}

mapfile -t sources < <(find src tests tools bench fuzz -type f \( -name '*.c' -o -name '*.cpp' \) | sort)
[ ${#sources[@]} -gt 100 ] || { echo "only ${#sources[@]} sources found" >&2; exit 1; }
unlisted=0
for source in "${sources[@]}"; do
  name="$(basename "$source")"
  folder="$(dirname "$source")"
  listed=""
  while [ -z "$listed" ]; do
    for list in "$folder"/CMakeLists.txt "$folder"/*.cmake; do
      [ -f "$list" ] && names "$list" "$name" && listed=yes
    done
    [ "$folder" = . ] && break
    folder="$(dirname "$folder")"
  done
  for script in scripts/*.sh; do
    [ -n "$listed" ] && break
    names "$script" "$name" && listed=yes
  done
  if [ -z "$listed" ]; then
    echo "not in any source list: $source" >&2
    unlisted=$((unlisted + 1))
  fi
done
worlds=0
for world in worlds/*.dat; do
  worlds=$((worlds + 1))
  if ! names CMakeLists.txt "$(basename "$world" .dat)"; then
    echo "not in the shipped Worlds (GUYWORLD_SHIPPED_WORLDS): $world" >&2
    unlisted=$((unlisted + 1))
  fi
done
echo "${#sources[@]} sources and $worlds Worlds checked, $unlisted in no list"
[ "$unlisted" -eq 0 ]
