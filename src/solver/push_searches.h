// The searches from push to push that solve() runs, one after the other, on
// a World with one Guy: a quick one for some solution (or the proof that
// there is none), then the one that proves a solution the shortest.
#pragma once

#include <cstdint>

#include "solver/bounds.h"
#include "solver/search.h"
#include "solver/terrain.h"

namespace guyworld::solver {

// The work of the searches is counted in pushes weighed (a bound worked out,
// a position looked up), and the walk from a position to all its pushes as
// one more push for each this many cells it covers: about as long.
inline constexpr std::size_t WALK_OF_A_PUSH = 20;

// What the quick searches put first among positions with as many Holes left
// to fill on the way to an Ending: the cheapest way to the next fill, or
// fewer open Holes at all and then that (sure to head somewhere, even where
// a Hole off the way must be filled to stand on).
enum class Guide { NextFill, OpenHoles };

// Best first fill by fill (see Guide), leaving out what cannot beat `known`
// by the bound: a solution, not the shortest; or NotWinnable once every
// position that could beat `known` has been seen; or GaveUp at the memory
// budget or after weighing `pushes` pushes.
Solution findSomeSolution(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits,
                          Guide guide, std::uint64_t known, std::size_t pushes);

// Best first by the cost so far and the bound, which never overestimates, so
// the first win that no open position can beat is the shortest. Positions
// that cannot beat `known` (the cost of a win in hand, or NO_COST) are left
// out. Its verdict is Winnable with the shortest solution, NotWinnable when
// nothing beats `known`, or GaveUp at the limits, with any win it found that
// beats `known` and, in `lowerBound`, the fewest moves any win can take.
Solution findShortestSolution(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits,
                              std::uint64_t known);

}  // namespace guyworld::solver
