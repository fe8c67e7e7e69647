#include "solver/walk.h"

#include <algorithm>

namespace guyworld::solver {

void Walk::from(const StateSpace& space, const std::uint64_t* at) {
  space.contents(at, cells, rocks);
  if (++walks_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    walks_ = 1;
  }
  reached.clear();
  // The Guy leaves his cell as he walks, so to the Rocks it is Floor.
  const int start = space.activeGuy(at);
  cells[static_cast<std::size_t>(start)] = Floor;
  mark_[static_cast<std::size_t>(start)] = walks_;
  distance_[static_cast<std::size_t>(start)] = 0;
  reached.push_back(start);
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const int cell = reached[i];
    for (Move move : MOVES) {
      const int next = stepCell(cell, move);
      if (next < 0 || mark_[static_cast<std::size_t>(next)] == walks_ || code(next) != Floor ||
          !onPlayfield(next))
        continue;
      mark_[static_cast<std::size_t>(next)] = walks_;
      distance_[static_cast<std::size_t>(next)] = distance_[static_cast<std::size_t>(cell)] + 1;
      via_[static_cast<std::size_t>(next)] = static_cast<std::int8_t>(moveIndex(move));
      reached.push_back(next);
    }
  }
}

void Walk::appendWayTo(int target, std::vector<Move>& moves) const {
  std::vector<Move> back;
  for (int cell = target; distanceTo(cell) > 0;) {
    const Move move = static_cast<Move>(via_[static_cast<std::size_t>(cell)]);
    back.push_back(move);
    cell = stepCell(cell, opposite(move));
  }
  moves.insert(moves.end(), back.rbegin(), back.rend());
}

void Walk::pushes(std::vector<Reach>& out) const {
  out.clear();
  for (int rock : rocks) {
    if (!onPlayfield(rock)) continue;  // the Guy would step off the playfield
    for (Move move : MOVES) {
      const int from = stepCell(rock, opposite(move));
      if (distanceTo(from) < 0) continue;
      const int beyond = code(stepCell(rock, move));
      if (beyond == Floor || beyond == Hole) out.push_back({from, move, beyond == Hole});
    }
  }
}

void Walk::wins(const StateSpace& space, std::vector<Reach>& out) const {
  out.clear();
  for (int ending : space.endings()) {
    for (Move move : MOVES) {
      const int from = stepCell(ending, opposite(move));
      if (distanceTo(from) >= 0) out.push_back({from, move, false});
    }
  }
}

}  // namespace guyworld::solver
