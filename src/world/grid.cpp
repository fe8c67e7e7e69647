#include "world/grid.h"

#include "display/numbers.h"
#include "display/screen.h"
#include "world/game.h"

namespace guyworld {
namespace {

// The cell's index, or -1 when (column, row) lies outside the grid (or no
// grid is made yet).
long indexOf(const WorldGrid& grid, double column, double row) {
  double c = roundHalfEven(column);
  double r = roundHalfEven(row);
  if (!(c >= 0 && c < grid.columns && r >= 0 && r < grid.rows)) return -1;
  return cellIndex(static_cast<int>(c), static_cast<int>(r));
}

}  // namespace

// The World value holds the grid of the bounds set just before; bounds
// beyond it are a grid that cannot be made.
void allocateWorldGrid() {
  WorldGrid& grid = theGame().grid;
  if (grid.columnBound >= GRID_COLUMNS || grid.rowBound >= GRID_ROWS) {
    reportFatalError("Out of memory");
  }
  grid.world = World{};
  grid.columns = grid.columnBound + 1;
  grid.rows = grid.rowBound + 1;
}

std::int16_t cellAt(double column, double row) {
  const WorldGrid& grid = theGame().grid;
  long index = indexOf(grid, column, row);
  if (index < 0) return Wall;
  return grid.world.cells[static_cast<std::size_t>(index)];
}

std::optional<std::int16_t> storedCellValue(double value) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= -32768 && rounded <= 32767)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

void setCell(double column, double row, double value) {
  const std::optional<std::int16_t> stored = storedCellValue(value);
  if (!stored) reportFatalError("Overflow");
  WorldGrid& grid = theGame().grid;
  long index = indexOf(grid, column, row);
  if (index < 0) return;
  grid.world.cells[static_cast<std::size_t>(index)] = *stored;
}

}  // namespace guyworld
