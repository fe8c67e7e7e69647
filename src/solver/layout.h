// World layouts as text a person can read and edit: 40 lines of 58
// characters, one character per playfield cell, row by row from the top as
// the World is seen on the screen, each tile kind by its layout letters in
// the tile table (world/tile_kinds.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "world/world.h"

namespace guyworld::solver {

// The code of a layout character, or -1 for a character outside the legend.
int tileOfLayoutCharacter(char c);
// The character a layout uses for a tile code ('.' for Floor, 'O' for Hole);
// '?' for a value that is no tile kind.
char layoutCharacterOfTile(int code);

// Lines end in LF or CR LF; the last line end may be left off. Anything but
// exactly 40 lines of exactly 58 legend characters fails with a message.
std::optional<World> parseLayout(std::string_view text, std::string* error = nullptr);

}  // namespace guyworld::solver
