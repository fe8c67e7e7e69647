// The positions of one World for the search one move at a time, packed into
// rows of 16-bit slots for the position store, and the move rule played on
// them. A position is the Guys' cells in scan order (the active Guy, the
// one the locator finds, is the last), the Rocks' cells in ascending order
// (NO_CELL for each one gone into a Hole, at the end) and one bit per Hole
// still open: as compact as the positions of the searches from push to
// push, with a slot for each Guy.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/terrain.h"
#include "world/world.h"

namespace guyworld::solver {

class StateSpace {
 public:
  explicit StateSpace(const World& world);

  int guys() const { return guys_; }
  // Slots a position.
  int width() const { return width_; }
  const std::vector<std::uint16_t>& start() const { return start_; }

  // The position after `move` into `out` when it is a Position; `pushed`
  // tells whether a Rock moved.
  Next apply(const std::uint16_t* from, Move move, std::uint16_t* out, bool& pushed) const;

 private:
  // The slot of the Rock on `cell`, or -1.
  int rockSlotAt(const std::uint16_t* at, int cell) const;
  bool holeOpen(const std::uint16_t* at, int cell) const;
  int content(const std::uint16_t* at, int cell) const;

  std::vector<std::int16_t> base_;  // the fixed tiles; Floor under Guys, Rocks and Holes
  std::vector<int> holeBit_;        // per cell: its Hole's bit, or -1
  int guys_ = 0;
  int rocks_ = 0;
  int width_ = 1;
  std::vector<std::uint16_t> start_;
};

}  // namespace guyworld::solver
