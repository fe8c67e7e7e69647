# Sourced by the benchmark scripts that write the README's tables.

# The value of KEY in a summary of KEY=VALUE lines, or a message and a
# failure where the benchmark did not give it.
# summary_figure FILE KEY
summary_figure() {
  awk -F= -v key="$2" '$1 == key { print $2; found = 1 } END { exit !found }' "$1" ||
    { echo "no $2 in the benchmark's summary $1" >&2; exit 1; }
}

# "met" or "missed" for VALUE against the upper LIMIT.
verdict() {
  awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "met" : "**missed**" }'
}

# Puts a table into README.md between its two marker lines (or at the end,
# with the markers, the first time), so a benchmark rewrites only its block.
# write_readme_table README BEGIN_MARKER END_MARKER TABLE_FILE
write_readme_table() {
  local readme="$1" begin="$2" end="$3" table="$4"
  local new="$table.readme"
  if grep -qF "$begin" "$readme" && grep -qF "$end" "$readme"; then
    awk -v begin="$begin" -v end="$end" -v table="$table" '
      $0 == begin { while ((getline line < table) > 0) print line; skip = 1; next }
      $0 == end { skip = 0; next }
      !skip { print }' "$readme" >"$new"
  else
    { cat "$readme"; echo; cat "$table"; } >"$new"
  fi
  # Written in place, so the README keeps its mode and links.
  cat "$new" >"$readme"
  rm -f "$new"
  echo "README table written to $readme"
}
