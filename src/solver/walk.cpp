#include "solver/walk.h"

#include <algorithm>

#include "solver/neighbours.h"

namespace guyworld::solver {

void Walk::from(const Terrain& terrain, const std::uint16_t* slots) {
  if (++walks_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    std::fill(rockMark_.begin(), rockMark_.end(), 0);
    walks_ = 1;
  }
  for (int i = 1; i <= terrain.rockSlots() && slots[i] != NO_CELL; ++i)
    rockMark_[slots[i]] = walks_;
  auto walkable = [&](int cell) {
    if (cell < 0 || terrain.code(cell) != Floor || !onPlayfield(cell)) return false;
    if (rockMark_[static_cast<std::size_t>(cell)] == walks_) return false;
    const int hole = terrain.holeAt(cell);
    return hole < 0 || !terrain.holeOpen(slots, hole);
  };
  reached.clear();
  const int start = slots[0];
  mark_[static_cast<std::size_t>(start)] = walks_;
  distance_[static_cast<std::size_t>(start)] = 0;
  reached.push_back(start);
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
      const int from = stepCell(rock, opposite(move));
      if (distanceTo(from) < 0) continue;
      const int ahead = stepCell(rock, move);
      if (ahead < 0 || terrain.code(ahead) != Floor ||
          rockMark_[static_cast<std::size_t>(ahead)] == walks_)
        continue;
      const int hole = terrain.holeAt(ahead);
      out.push_back({from, slot, move, hole >= 0 && terrain.holeOpen(slots, hole)});
    }
  }
}

void Walk::wins(const Terrain& terrain, std::vector<Reach>& out) const {
  out.clear();
  for (int ending : terrain.endings()) {
    for (Move move : MOVES) {
      const int from = stepCell(ending, opposite(move));
      if (distanceTo(from) >= 0) out.push_back({from, 0, move, false});
    }
  }
}

}  // namespace guyworld::solver
