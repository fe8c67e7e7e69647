/*
 * Splits a World in one scan into lists of cells, each in ascending order, and a base with Floor
 * where a listed Guy, Hole or Rock stood; Endings are listed but stay in the base.
 */
#include "solver/pieces.h"

namespace guyworld::solver {

Pieces piecesOf(const World& world) {
  Pieces pieces;
  pieces.base.assign(world.cells.begin(), world.cells.end());
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    std::int16_t& code = pieces.base[static_cast<std::size_t>(cell)];
    // A Guy off the playfield is not listed and keeps his code in the base.
    if (code == Guy && onPlayfield(cell)) {
      pieces.guys.push_back(cell);
      code = Floor;
    } else if (code == Hole) {
      pieces.holes.push_back(cell);
      code = Floor;
    } else if (code == Rock) {
      pieces.rocks.push_back(cell);
      code = Floor;
    } else if (code == Ending) {
      pieces.endings.push_back(cell);
    }
  }
  return pieces;
}

}  // namespace guyworld::solver
