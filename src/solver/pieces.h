// A World split into the tiles that never change and the pieces that move,
// for the packed positions of the searches.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world.h"

namespace guyworld::solver {

struct Pieces {
  std::vector<std::int16_t> base;  // every cell; Floor under the Guys, Rocks and Holes
  std::vector<int> guys;           // in scan order
  std::vector<int> holes;
  std::vector<int> rocks;
  std::vector<int> endings;
};

// A Guy off the playfield is never located, so he stays in the base as an
// obstacle.
Pieces piecesOf(const World& world);

}  // namespace guyworld::solver
