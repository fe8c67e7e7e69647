/*
 * Turns layout text into a World, and tile codes back into characters, by looking both up in the
 * tile table. Parsing cuts the text into lines, checks their count, then fills a fresh World cell
 * by cell. The first fault ends it with a message, so a caller gets a whole board or none.
 */
#include "solver/layout.h"

#include <vector>

#include "world/tile_kinds.h"

namespace guyworld::solver {

int tileOfLayoutCharacter(char c) {
  const TileKind* kind = tileKindOfLayoutLetter(c);
  return kind ? kind->code : -1;
}

char layoutCharacterOfTile(int code) {
  const TileKind* kind = tileKindOf(code);
  return kind ? kind->layoutLetter : '?';
}

std::optional<World> parseLayout(std::string_view text, std::string* error) {
  auto failWith = [&](const std::string& message) -> std::optional<World> {
    if (error) *error = message;
    return std::nullopt;
  };
  std::vector<std::string_view> lines;
  // A line end closes a line and opens none: "a\n" gives one line, "a\n\n" two, the second empty.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without the npos case, end + 1 would wrap to 0 and the last line would be read forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  if (lines.size() != static_cast<std::size_t>(PLAYFIELD_ROWS)) {
    return failWith("a layout has " + std::to_string(PLAYFIELD_ROWS) + " lines, this one " +
                    std::to_string(lines.size()));
  }
  World board;
  for (int line = 0; line < PLAYFIELD_ROWS; ++line) {
    const std::string_view cells = lines[static_cast<std::size_t>(line)];
    const std::string where = "line " + std::to_string(line + 1);
    if (cells.size() != static_cast<std::size_t>(PLAYFIELD_COLUMNS)) {
      return failWith(where + " has " + std::to_string(cells.size()) + " characters, not " +
                      std::to_string(PLAYFIELD_COLUMNS));
    }
    for (int at = 0; at < PLAYFIELD_COLUMNS; ++at) {
      const int code = tileOfLayoutCharacter(cells[static_cast<std::size_t>(at)]);
      if (code < 0) {
        return failWith(where + ", character " + std::to_string(at + 1) + ": '" +
                        std::string(1, cells[static_cast<std::size_t>(at)]) +
                        "' is not in the legend");
      }
      // The first character of the first line lands on FIRST_COLUMN, FIRST_ROW; cells off the
      // playfield stay as in a new World.
      board.set(FIRST_COLUMN + at, FIRST_ROW + line, code);
    }
  }
  return board;
}

}  // namespace guyworld::solver
