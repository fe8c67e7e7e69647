// A World as a short line of text that fits in a link: its cells in file
// order (column by column, each column from the top), in the 64 characters
// that a web address carries as they are (A-Z, a-z, 0-9, '-', '_').
//
// The first character names the form: 'R' runs of one tile, for Worlds with
// large areas alike (every World of Walls and rooms), or 'P' two cells a
// character, which bounds any World at 1,163 characters. Two check
// characters end the code, so a code cut short or mistyped is refused
// instead of becoming another World.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/tile_kinds.h"
#include "world/world.h"
#include "world/world_reading.h"

namespace guyworld {

// Tile codes, one a playfield cell, in the order of the World file.
using WorldCells = std::array<std::int8_t, PLAYFIELD_CELLS>;

// The longest code of any World: the form, two cells a character, the check.
inline constexpr std::size_t WORLD_CODE_LIMIT = 1 + (PLAYFIELD_CELLS + 1) / 2 + 2;

// Every cell must hold a tile code (0 to 6); the shorter of the two forms.
std::string worldCode(const WorldCells& cells);

// The cells of a code, or nullopt and a message for the player that says
// what is wrong with it.
std::optional<WorldCells> worldFromCode(std::string_view code, std::string* error = nullptr);

// A World's playfield as cells, and back (the outer cells all Floor).
WorldCells cellsOf(const World& world);
World worldOf(const WorldCells& cells);
// The cells of a World as the game read it, or nullopt and a message when a
// value is no tile code: only the editor's Worlds have a code.
std::optional<WorldCells> cellsOfReading(const WorldReading& reading, std::string* error = nullptr);

}  // namespace guyworld
