/*
 * Floods the Floor breadth first from the Guy's cell, leaving a mark, a distance and a last move
 * on each cell reached, and answers the other questions from those. from() must run first on the
 * same position: pushes() and wins() look up where the Guy can stand, and appendWayTo() traces the
 * moves back. The marks count only while they equal the current walk number, so the next walk
 * makes all of this stale.
 */
#include "solver/walk.h"

#include <algorithm>

#include "solver/neighbours.h"

namespace guyworld::solver {

void Walk::from(const Terrain& terrain, const std::uint16_t* slots) {
  if (&terrain != floorOf_) {
    for (int cell = 0; cell < GRID_CELLS; ++cell)
      floor_[static_cast<std::size_t>(cell)] = terrain.code(cell) == Floor && onPlayfield(cell);
    floorOf_ = &terrain;
  }
  // At the wrap to 0, marks left by old walks could match new numbers, so both arrays are cleared
  // and counting restarts at 1.
  if (++walks_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    std::fill(blocked_.begin(), blocked_.end(), 0);
    walks_ = 1;
  }
  // Gone Rocks sit at the end, so the first NO_CELL ends the list before it could be used as an
  // index.
  for (int i = 1; i <= terrain.rockSlots() && slots[i] != NO_CELL; ++i)
    blocked_[slots[i]] = walks_;
  for (std::size_t hole = 0; hole < terrain.holes().size(); ++hole) {
    if (terrain.holeOpen(slots, static_cast<int>(hole)))
      blocked_[static_cast<std::size_t>(terrain.holes()[hole])] = walks_;
  }
  auto walkable = [&](int cell) {
    return floor_[static_cast<std::size_t>(cell)] &&
           blocked_[static_cast<std::size_t>(cell)] != walks_;
  };
  reached.clear();
  const int start = slots[0];
  mark_[static_cast<std::size_t>(start)] = walks_;
  distance_[static_cast<std::size_t>(start)] = 0;
  reached.push_back(start);
  // The list is its own queue: cells are appended while i moves on, so they come out by distance.
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const int cell = reached[i];
    for (Move move : MOVES) {
      const int next = stepCell(cell, move);
      if (next < 0 || mark_[static_cast<std::size_t>(next)] == walks_ || !walkable(next)) continue;
      mark_[static_cast<std::size_t>(next)] = walks_;
      distance_[static_cast<std::size_t>(next)] = distance_[static_cast<std::size_t>(cell)] + 1;
      via_[static_cast<std::size_t>(next)] = static_cast<std::int8_t>(moveIndex(move));
      reached.push_back(next);
    }
  }
}

void Walk::appendWayTo(int target, std::vector<Move>& moves) const {
  std::vector<Move> back;
  // The Guy's cell has distance 0 and ends the trace; a cell out of reach has -1, so nothing is
  // appended.
  for (int cell = target; distanceTo(cell) > 0;) {
    const Move move = static_cast<Move>(via_[static_cast<std::size_t>(cell)]);
    back.push_back(move);
    cell = stepCell(cell, opposite(move));
  }
  moves.insert(moves.end(), back.rbegin(), back.rend());
}

void Walk::pushes(const Terrain& terrain, const std::uint16_t* slots,
                  std::vector<Reach>& out) const {
  out.clear();
  for (int slot = 1; slot <= terrain.rockSlots() && slots[slot] != NO_CELL; ++slot) {
    const int rock = slots[slot];
    if (!onPlayfield(rock)) continue;  // the Guy would step off the playfield
    for (Move move : MOVES) {
      // To push right, the Guy must reach the cell on the Rock's left.
      const int from = stepCell(rock, opposite(move));
      if (distanceTo(from) < 0) continue;
      const int ahead = stepCell(rock, move);
      if (ahead < 0 || terrain.code(ahead) != Floor) continue;
      // Blocked ahead: an open Hole the Rock fills, or another Rock.
      const int hole = terrain.holeAt(ahead);
      const bool intoHole = hole >= 0 && terrain.holeOpen(slots, hole);
      // Open Holes carry the blocked mark too, so intoHole has to let them through first.
      if (!intoHole && blocked_[static_cast<std::size_t>(ahead)] == walks_) continue;
      out.push_back({from, slot, move, intoHole});
    }
  }
}

void Walk::wins(const Terrain& terrain, std::vector<Reach>& out) const {
  out.clear();
  for (int ending : terrain.endings()) {
    for (Move move : MOVES) {
      const int from = stepCell(ending, opposite(move));
      // Slot 0 holds the Guy, so here it means that no Rock is pushed.
      if (distanceTo(from) >= 0) out.push_back({from, 0, move, false});
    }
  }
}

}  // namespace guyworld::solver
