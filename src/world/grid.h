// The World in memory: one 16-bit cell per square, column first.
#pragma once

#include <cstdint>
#include <optional>

namespace guyworld {

struct World;

// Tile codes. A value belongs to a kind only when it equals the code exactly.
inline constexpr int Floor = 0;
inline constexpr int Wall = 1;
inline constexpr int Rock = 2;
inline constexpr int Hole = 3;
inline constexpr int Guy = 4;
inline constexpr int Ending = 5;
inline constexpr int Black = 6;

// The playfield's first column and row; its last are columnBound and rowBound.
inline constexpr int FIRST_COLUMN = 3;
inline constexpr int FIRST_ROW = 5;
// The grid's upper indices, which start-up gives columnBound and rowBound: a
// grid of 61 x 45 cells and a playfield of 58 x 40.
inline constexpr int COLUMN_BOUND = 60;
inline constexpr int ROW_BOUND = 44;

extern int columnBound;
extern int rowBound;

void allocateWorldGrid();
// Outside the grid a read gives Wall and a write is dropped, so the grid's
// edge stops the Guy and his Rocks and nothing beyond it is touched.
std::int16_t cellAt(double column, double row);
void setCell(double column, double row, double value);
// What a cell stores for `value`: the nearest whole number, a half to the
// even one; nothing when a 16-bit cell cannot hold it (the game's "Overflow").
std::optional<std::int16_t> storedCellValue(double value);
// The grid as a World value, for the move rule; allocated first.
World& worldGrid();

// Back to the state before allocateWorldGrid; part of the game's one reset.
void resetWorldGrid();

}  // namespace guyworld
