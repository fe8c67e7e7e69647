// Small Worlds for the solver's tests, drawn in the layout legend.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "world/grid.h"
#include "world/world.h"

namespace guyworld::testing {

// A small World drawn in the layout legend with its top left cell at
// (column, row); every other cell holds `fill` (Wall unless said otherwise).
World tinyWorld(const std::vector<std::string>& rows, int column = 10, int row = 10,
                int fill = Wall);
// The cells of a box of the grid in the layout legend, a line each.
std::string picture(const World& board, int column, int row, int width, int height);

// A room of 5 x 4 whose fourth column is Wall and Hole, with the Ending
// beyond it and up to three Rocks, a Hole, Black and Wall on the rest, so
// that Rocks get stuck, Holes bar the way and positions turn hopeless; drawn
// from `random`, 7 x 6 with its Walls.
std::vector<std::string> randomRoom(std::mt19937& random);

}  // namespace guyworld::testing
