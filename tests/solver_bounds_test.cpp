// The solver's lower bound on what a win still takes never says more than
// the plain breadth-first search finds, in every position it reaches: the
// bound is what keeps the search's answer the shortest.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "solver/bounds.h"
#include "solver/terrain.h"
#include "support/reference_search.h"
#include "support/tiny_worlds.h"

namespace guyworld {
namespace {

// The position of the reference in the solver's packing: the Guy, the
// Rocks that can move (in ascending order, then NO_CELL for each one gone)
// and a bit for each open Hole.
std::vector<std::uint16_t> slotsOf(const solver::Terrain& terrain,
                                   const testing::ReferencePosition& position) {
  std::vector<std::uint16_t> slots(static_cast<std::size_t>(terrain.width()), 0);
  slots[0] = static_cast<std::uint16_t>(position.guy);
  std::size_t slot = 1;
  for (int rock : position.rocks) {
    // A Rock that can never move from the start is a Wall to the solver.
    if (terrain.code(rock) == Wall) continue;
    slots[slot++] = static_cast<std::uint16_t>(rock);
  }
  for (; slot <= static_cast<std::size_t>(terrain.rockSlots()); ++slot)
    slots[slot] = solver::NO_CELL;
  for (int hole : position.holes) {
    const int index = terrain.holeAt(hole);
    slots[1 + static_cast<std::size_t>(terrain.rockSlots()) +
          static_cast<std::size_t>(index / 16)] |= static_cast<std::uint16_t>(1u << (index % 16));
  }
  return slots;
}

struct Checked {
  std::size_t positions = 0;  // from which a win is possible
  std::size_t exact = 0;      // where the bound's moves are the fewest moves
};

// Every position the reference reaches: the bound at most the fewest moves
// of a win and, with as many moves, at most the fewest pushes among them;
// "no win" only where there is none.
Checked checkTheBound(const World& board) {
  Checked checked;
  const solver::Terrain terrain(board);
  solver::Bounds bounds(terrain);
  for (const testing::ReferencePosition& position : testing::referencePositions(board)) {
    const std::vector<std::uint16_t> slots = slotsOf(terrain, position);
    const std::uint64_t bound = bounds.remaining(slots.data());
    if (position.moves < 0) continue;
    ++checked.positions;
    const auto exact = solver::costOf(static_cast<std::uint64_t>(position.moves),
                                      static_cast<std::uint64_t>(position.pushes));
    EXPECT_LE(bound, exact) << "Guy at " << columnOf(position.guy) << ", " << rowOf(position.guy)
                            << ": the bound says " << solver::movesOf(bound) << " moves, "
                            << solver::pushesOf(bound) << " pushes; a win takes " << position.moves
                            << " moves, " << position.pushes << " pushes";
    if (solver::movesOf(bound) == static_cast<std::uint64_t>(position.moves)) ++checked.exact;
  }
  return checked;
}

// Rooms where the Guy walks between Rocks: two or three Holes in the way,
// Rocks apart, turns on the way to the Holes.
const std::vector<std::pair<const char*, std::vector<std::string>>> ROOMS = {
    {"two Holes in the doorway, the Rocks apart",
     {"########", "#@.....#", "#..o...#", "#.....OOE", "#...o..#", "#......#", "########"}},
    {"the second Rock behind the Guy",
     {"#########", "#.......#", "#.o.....#", "#...@..OOE", "#..o....#", "#.......#", "#########"}},
    {"three Holes in a column to cross",
     {"#######", "#@....#", "#..o..#", "#.o.o.#", "#.....#", "###O###", "###O###", "###O###",
      "###E###", "#######"}},
    {"Holes apart, one on the way to the other",
     {"########", "#@.....#", "#...o..#", "#..O...#", "#..o...#", "#......#", "#####O##",
      "#####E##", "########"}},
};

TEST(SolverBounds, NeverSayMoreThanAWinTakes) {
  for (const auto& [name, rows] : ROOMS) {
    SCOPED_TRACE(name);
    const World board = testing::tinyWorld(rows);
    SCOPED_TRACE(testing::picture(board, 10, 10, static_cast<int>(rows[0].size()) + 2,
                                  static_cast<int>(rows.size())));
    const Checked checked = checkTheBound(board);
    EXPECT_GT(checked.positions, 100u);
  }
}

TEST(SolverBounds, NeverSayMoreThanAWinTakesInRandomRooms) {
  std::mt19937 random(2718);
  Checked all;
  for (int world = 0; world < 60; ++world) {
    const World board = testing::tinyWorld(testing::randomRoom(random));
    SCOPED_TRACE(testing::picture(board, 10, 10, 7, 6));
    const Checked checked = checkTheBound(board);
    all.positions += checked.positions;
    all.exact += checked.exact;
  }
  EXPECT_GT(all.positions, 1000u);
}

}  // namespace
}  // namespace guyworld
