// Lower bounds on what a win still takes from a position, for a best-first
// search that keeps its answer the shortest: moves first, then pushes, in
// one number. A position from which no win is possible gets NO_COST.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solver/terrain.h"

namespace guyworld::solver {

inline constexpr int PUSH_BITS = 24;
inline constexpr std::uint64_t ONE_MOVE = std::uint64_t{1} << PUSH_BITS;
inline constexpr std::uint64_t NO_COST = ~std::uint64_t{0};
inline std::uint64_t costOf(std::uint64_t moves, std::uint64_t pushes) {
  return moves * ONE_MOVE + pushes;
}
inline std::uint64_t movesOf(std::uint64_t cost) {
  return cost >> PUSH_BITS;
}
inline std::uint64_t pushesOf(std::uint64_t cost) {
  return cost & (ONE_MOVE - 1);
}

// The bound, from relaxed rules: Rocks that can still move are no obstacle
// to the Guy, and an open Hole is one he may cross once a Rock fills it.
// - The Guy walks at least as far as the nearest Ending in that relaxation.
// - The Holes that bar every way to an Ending need as many Rocks, each pushed
//   at least its fewest pushes into any open Hole (other Rocks ignored): the
//   sum over the cheapest Rocks bounds the pushes. Too few Rocks that can
//   reach a Hole: no win.
// - The moves then hold the walk to the first of those Rocks, their pushes,
//   and the way on from the Hole filled last.
// - At least one Rock goes into a Hole, and from its first push on the
//   moves are at least what it takes with that Rock alone: the Guy pushing
//   it, walking round it to push it another way, and going on from the Hole
//   to an Ending. That figure, for every cell and side the Guy may push
//   from, is worked out once for each set of open Holes.
// - Where two Holes or more are to be filled, two of the Rocks that fill
//   them take at least what those two alone take: see pairMoves().
// The maps of the relaxation depend only on the open Holes and the Rocks
// that can never move, and are kept for each such pair met.
class Bounds {
 public:
  // Beyond this many Holes the pairs of Rocks are left out of the bound: the
  // maps for each set of open Holes would cost more than they save.
  static constexpr std::size_t PAIRED_HOLES = 8;
  // The most that weighing one position may add to bytes(): the maps for a
  // new set of open Holes and Rocks that never move.
  static constexpr std::size_t MOST_GROWTH = std::size_t{1} << 20;

  // `pairs`: with the bound from pairs of Rocks.
  explicit Bounds(const Terrain& terrain, bool pairs = true);

  // The bound for the position `slots`. Once it reaches `enough` it may stop
  // short of the rest of its reckoning and answer what it has so far.
  std::uint64_t remaining(const std::uint16_t* slots, std::uint64_t enough = NO_COST);
  std::size_t bytes() const { return bytes_; }

  // Of the position remaining() was last asked about: the Holes still to be
  // filled on the way to an Ending, and the fewest moves to the next fill of
  // an open Hole that may be on that way (no more Holes from it to an
  // Ending than are still to be filled; NO_COST for none). A guide for a
  // search that heads for a win fill by fill, not a bound on the rest.
  int needed() const { return lastNeeded_; }
  std::uint64_t nextFill(const std::uint16_t* slots) const;

 private:
  struct Maps {
    std::vector<std::uint16_t> steps;  // to the nearest Ending
    std::vector<std::uint16_t> holes;  // open Holes crossed on the way with the fewest
  };
  struct KeyHash {
    std::size_t operator()(const std::vector<std::uint16_t>& key) const;
  };
  const Maps& mapsFor(const std::uint16_t* slots, const std::vector<int>& frozen);
  Maps relaxedMaps(const std::uint16_t* slots, const std::vector<int>& frozen) const;
  // Per cell and side (in the order of MOVES) the Guy stands on beside a
  // Rock there: the fewest moves to fill a Hole with it and reach an Ending.
  const std::vector<std::uint16_t>& aloneFor(const std::uint16_t* slots);
  // Spreads the fewest moves onward from each (Rock cell, side) backwards
  // from those already in `table` (4 * cell + side): the pushes that bring
  // the Rock to a cell and the Guy's walks round it from side to side. With
  // `slots`, a Rock pushed onto a Hole open there falls in and goes no
  // further; without, it may roll over any Hole.
  void spreadBack(std::vector<std::uint16_t>& table, const std::uint16_t* slots) const;

  // The fills a Rock can end with: the last push into a Hole, and where it
  // leaves the Guy.
  struct Fill {
    int hole;
    int cell;                          // where the Guy stands after it
    std::vector<std::uint16_t> walk;   // the Guy's fewest steps from there to each cell
    std::vector<std::uint16_t> reach;  // per (Rock cell, side): fewest moves to this fill
  };
  // After each fill of an open Hole, for one set of open Holes: what the
  // second Rock of a pair still takes from anywhere, and from each cell.
  struct AfterFills {
    std::vector<int> fills;            // into fills_
    std::vector<std::uint16_t> least;  // per fill
    std::vector<std::uint16_t> from;   // per fill, per cell
  };
  void makeFills();
  const AfterFills& afterFillsFor(const std::uint16_t* slots);
  // The least over the pairs, or something no more than `known` once that
  // is sure to be no better.
  std::uint64_t pairMoves(const std::uint16_t* slots, int guy, std::uint64_t known);

  const Terrain& terrain_;
  // Per Hole, per cell: the fewest pushes that bring a Rock there into it.
  std::vector<std::vector<std::uint16_t>> pushesInto_;
  std::unordered_map<std::vector<std::uint16_t>, Maps, KeyHash> maps_;
  std::unordered_map<std::vector<std::uint16_t>, std::vector<std::uint16_t>, KeyHash> alone_;
  // Per cell and pair of sides: the Guy's fewest steps from one side to the
  // other round a Rock there, Rocks and Holes aside.
  std::vector<std::uint8_t> round_;
  std::vector<std::uint16_t> key_;
  std::vector<int> rocks_, frozen_;
  std::vector<std::uint16_t> cheapest_, sorted_, reach_;
  std::vector<Fill> fills_;
  std::unordered_map<std::vector<std::uint16_t>, AfterFills, KeyHash> afterFills_;
  std::vector<int> usable_, besides_;
  std::vector<std::uint16_t> walks_;
  bool pairs_;
  int lastNeeded_ = 0;
  const Maps* lastMaps_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace guyworld::solver
