// A plain breadth-first search over whole positions (the Guy, the Rocks and
// the Holes, as the grid holds them), one move at a time by the rules the
// game is checked to play (solver::step), for small Worlds only: what the
// solver's answers are compared with.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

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
// The same, for a World that may be too big: nothing beyond `maxPositions`.
// It stops at the shortest wins: the positions are those met until then,
// and the winnable ones are not counted.
std::optional<ReferenceAnswer> tryReferenceSearch(const World& board, std::size_t maxPositions);

// A position the reference search reached, with what a win still takes
// from it: the fewest moves and the fewest pushes among those, or -1 for
// both when no win is possible.
struct ReferencePosition {
  int guy = 0;             // the Guy's cell
  std::vector<int> rocks;  // the Rocks' cells, in ascending order
  std::vector<int> holes;  // the open Holes' cells, in ascending order
  int moves = -1;
  int pushes = -1;
};
// Every reachable position with the Guy alive, for Worlds with one Guy.
std::vector<ReferencePosition> referencePositions(const World& board,
                                                  std::size_t maxPositions = 200'000);

}  // namespace guyworld::testing
