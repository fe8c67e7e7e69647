// The World in memory: one 16-bit cell per square, column first.
#pragma once

#include <cstdint>
#include <optional>

#include "world/world.h"

namespace guyworld {

// The WorldGrid: the World value that play changes, made by start-up with
// the bounds it sets (columnBound, rowBound) and before that no grid at all.
struct WorldGrid {
  World world;
  int columnBound = 0;
  int rowBound = 0;
  // The columns and rows made by allocateWorldGrid; none before it.
  int columns = 0;
  int rows = 0;
};

void allocateWorldGrid();
// Outside the grid a read gives Wall and a write is dropped, so the grid's
// edge stops the Guy and his Rocks and nothing beyond it is touched.
std::int16_t cellAt(double column, double row);
void setCell(double column, double row, double value);
// What a cell stores for `value`: the nearest whole number, a half to the
// even one; nothing when a 16-bit cell cannot hold it (the game's "Overflow").
std::optional<std::int16_t> storedCellValue(double value);

}  // namespace guyworld
