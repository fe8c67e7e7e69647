#!/usr/bin/env bash
# Every C and C++ file of the repository follows .clang-format: lists the
# files that do not, with clang-format's own account of the first lines that
# differ. Run by CTest; to put a file right: clang-format -i FILE.
#
#   format_check.sh SOURCE_DIR [CLANG_FORMAT]
set -uo pipefail
source_dir="$1"
clang_format="${2:-clang-format}"
command -v "$clang_format" >/dev/null || {
  echo "clang-format is not installed (apt-get install clang-format)" >&2
  exit 1
}
cd "$source_dir" || exit 1
mapfile -t files < <(find src tests tools bench fuzz -type f \
  \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) | sort)
[ ${#files[@]} -gt 100 ] || { echo "only ${#files[@]} files found under $source_dir" >&2; exit 1; }
unformatted=0
for file in "${files[@]}"; do
  if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file" >&2
    "$clang_format" --dry-run "$file" 2>&1 | head -n 6 >&2
    unformatted=$((unformatted + 1))
  fi
done
echo "${#files[@]} files checked, $unformatted not formatted"
[ "$unformatted" -eq 0 ]
