// A plain breadth-first search over whole positions (the Guy, the Rocks and
// the Holes, as the grid holds them), one move at a time by the rules the
// game is checked to play (solver::step), for small Worlds only: what the
// solver's answers are compared with.
#pragma once

#include <cstddef>

#include "world/world.h"

namespace guyworld::testing {

struct ReferenceAnswer {
  bool winnable = false;
  int moves = 0;   // of the shortest win
  int pushes = 0;  // the fewest among the shortest wins
  // Every position reached with the Guy alive, and those from which a win
  // is still possible.
  std::size_t positions = 0;
  std::size_t winnablePositions = 0;
};

// Searches every reachable position; gives up (fails the test) beyond
// `maxPositions`.
ReferenceAnswer referenceSearch(const World& board, std::size_t maxPositions = 200'000);

}  // namespace guyworld::testing
