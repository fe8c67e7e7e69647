#include "world/grid.h"

#include "display/numbers.h"
#include "display/screen.h"
#include "world/world.h"

namespace guyworld {
namespace {

World grid;
bool allocated = false;

// The cell's index, or -1 when (column, row) lies outside the grid or the
// grid is not made yet.
long indexOf(double column, double row) {
  double c = roundHalfEven(column);
  double r = roundHalfEven(row);
  if (!allocated || !(c >= 0 && c < GRID_COLUMNS && r >= 0 && r < GRID_ROWS)) return -1;
  return cellIndex(static_cast<int>(c), static_cast<int>(r));
}

}  // namespace

int columnBound = 0;
int rowBound = 0;

// The bounds set just before are the grid's fixed size, so the World value
// needs no memory of its own.
void allocateWorldGrid() {
  grid = World{};
  allocated = true;
}

std::int16_t cellAt(double column, double row) {
  long index = indexOf(column, row);
  if (index < 0) return Wall;
  return grid.cells[static_cast<std::size_t>(index)];
}

std::optional<std::int16_t> storedCellValue(double value) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= -32768 && rounded <= 32767)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

void setCell(double column, double row, double value) {
  const std::optional<std::int16_t> stored = storedCellValue(value);
  if (!stored) reportFatalError("Overflow");
  long index = indexOf(column, row);
  if (index < 0) return;
  grid.cells[static_cast<std::size_t>(index)] = *stored;
}

World& worldGrid() {
  return grid;
}

void resetWorldGrid() {
  grid = World{};
  allocated = false;
  columnBound = 0;
  rowBound = 0;
}

}  // namespace guyworld
