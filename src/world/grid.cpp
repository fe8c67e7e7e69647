#include "world/grid.h"

#include <new>
#include <vector>

#include "display/numbers.h"
#include "display/screen.h"

namespace guyworld {
namespace {

std::vector<std::int16_t> cells;
int columns = 0;
int rows = 0;

// The cell's index, or -1 when (column, row) lies outside the grid.
long indexOf(double column, double row) {
  double c = roundHalfEven(column);
  double r = roundHalfEven(row);
  if (!(c >= 0 && c < columns && r >= 0 && r < rows)) return -1;
  return static_cast<long>(c) * rows + static_cast<long>(r);
}

}  // namespace

int columnBound = 0;
int rowBound = 0;

void allocateWorldGrid() {
  try {
    cells.assign(static_cast<std::size_t>(columnBound + 1) * static_cast<std::size_t>(rowBound + 1),
                 Floor);
  } catch (const std::bad_alloc&) {
    reportFatalError("Out of memory");
  }
  columns = columnBound + 1;
  rows = rowBound + 1;
}

std::int16_t cellAt(double column, double row) {
  long index = indexOf(column, row);
  if (index < 0) return Wall;
  return cells[static_cast<std::size_t>(index)];
}

void setCell(double column, double row, double value) {
  double rounded = roundHalfEven(value);
  if (!(rounded >= -32768 && rounded <= 32767)) reportFatalError("Overflow");
  long index = indexOf(column, row);
  if (index < 0) return;
  cells[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(rounded);
}

void resetWorldGrid() {
  cells.clear();
  columns = 0;
  rows = 0;
  columnBound = 0;
  rowBound = 0;
}

}  // namespace guyworld
