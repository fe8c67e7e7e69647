// The cell one step on from every cell, for the searches' innermost loops.
#pragma once

#include <array>

#include "world/world.h"

namespace guyworld::solver {

// The cell one step on, or -1 beyond the grid's edge; from a table made at
// compile time, as the searches ask it in their innermost loops.
inline constexpr std::array<int, GRID_CELLS* 4> NEIGHBOURS = [] {
  std::array<int, GRID_CELLS * 4> cells{};
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    for (Move move : MOVES) {
      const int column = columnOf(cell) + columnStep(move);
      const int row = rowOf(cell) + rowStep(move);
      cells[static_cast<std::size_t>(cell * 4 + moveIndex(move))] =
          inGrid(column, row) ? cellIndex(column, row) : -1;
    }
  }
  return cells;
}();
inline int stepCell(int cell, Move move) {
  return NEIGHBOURS[static_cast<std::size_t>(cell * 4 + moveIndex(move))];
}

}  // namespace guyworld::solver
