// The Floor the Guy can reach from a position without pushing, for the
// searches that go from push to push.
#pragma once

#include <vector>

#include "solver/terrain.h"

namespace guyworld::solver {

struct Walk {
  std::vector<int> reached;  // nearest first; the Guy's own cell first

  // Breadth first from the Guy over Floor on the playfield.
  void from(const Terrain& terrain, const std::uint16_t* slots);
  // -1 for a cell out of reach.
  int distanceTo(int cell) const {
    return cell >= 0 && mark_[static_cast<std::size_t>(cell)] == walks_
               ? distance_[static_cast<std::size_t>(cell)]
               : -1;
  }
  // Appends the moves of the shortest walk to a reached cell.
  void appendWayTo(int target, std::vector<Move>& moves) const;

  // A push the Guy can walk to and make, or the step onto an Ending.
  struct Reach {
    int from;      // the cell the Guy moves from
    int rockSlot;  // the pushed Rock's slot
    Move move;
    bool intoHole;
  };
  void pushes(const Terrain& terrain, const std::uint16_t* slots, std::vector<Reach>& out) const;
  void wins(const Terrain& terrain, std::vector<Reach>& out) const;

 private:
  // A cell's distance and way hold for this walk only when its mark is the
  // walk's number, and a Rock or an open Hole stands on a cell whose blocked
  // mark is; so nothing is cleared between walks.
  std::vector<std::uint32_t> mark_ = std::vector<std::uint32_t>(GRID_CELLS, 0);
  std::vector<std::uint32_t> blocked_ = std::vector<std::uint32_t>(GRID_CELLS, 0);
  // Floor on the playfield, of the Terrain last walked.
  std::vector<std::uint8_t> floor_ = std::vector<std::uint8_t>(GRID_CELLS, 0);
  const Terrain* floorOf_ = nullptr;
  std::vector<int> distance_ = std::vector<int>(GRID_CELLS, 0);
  std::vector<std::int8_t> via_ = std::vector<std::int8_t>(GRID_CELLS, 0);
  std::uint32_t walks_ = 0;
};

}  // namespace guyworld::solver
