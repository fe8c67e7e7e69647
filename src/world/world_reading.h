// A World file read as the game's loader reads it, for the tools that look
// at a World without playing it: the same number reader, so that every
// corner of it (empty lines, bare line feeds, text that is no number, byte
// 26) gives what the game would play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world/world.h"

namespace guyworld {

struct WorldReading {
  // The grid as the loader leaves it: each value rounded, a half to even.
  World world;
  // The playfield's values as read, before rounding, in file order (column
  // by column, row by row): pictures and the file scan compare these.
  std::vector<float> values;
  // The cell the game's Guy locator settles on before the first move; -1
  // when it finds no Guy, and the turns then start from column 0, row 0.
  int locatedCell = -1;

  float valueAt(int column, int row) const {
    return values[static_cast<std::size_t>((column - FIRST_COLUMN) * PLAYFIELD_ROWS +
                                           (row - FIRST_ROW))];
  }
};

// Opens `path` in the game's files (gameFiles()), as the game would, and
// reads its 2320 values. A failure gives the game's own fatal error as the message:
// "File not found", "Input past end of file", "Overflow" and the like.
std::optional<WorldReading> readWorldFile(const std::string& path, std::string* error = nullptr);

// The reading of a World whose cells are what a file would hold, as the
// editor writes them (a text layout, say).
WorldReading readingOf(const World& world);

}  // namespace guyworld
