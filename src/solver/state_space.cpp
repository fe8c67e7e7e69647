/*
 * Turns a World into a packed start position and plays single moves from one packed row to
 * another. The constructor splits the World into fixed tiles, shared by all positions, and the
 * slots that vary; content() puts the two together again for one cell, and apply() decides a move
 * from what it reads there. apply() has to leave Guys and Rocks sorted, since equal positions must
 * have equal slots and rockSlotAt() searches by halves.
 */
#include "solver/state_space.h"

#include <algorithm>

#include "solver/neighbours.h"
#include "solver/pieces.h"

namespace guyworld::solver {
namespace {

constexpr int SLOT_BITS = 16;

}  // namespace

StateSpace::StateSpace(const World& world) : holeBit_(GRID_CELLS, -1) {
  Pieces pieces = piecesOf(world);
  base_ = std::move(pieces.base);
  int holes = 0;
  for (int cell : pieces.holes)
    holeBit_[static_cast<std::size_t>(cell)] = holes++;
  guys_ = static_cast<int>(pieces.guys.size());
  rocks_ = static_cast<int>(pieces.rocks.size());
  // One Guy, 5 Rocks and 17 Holes take 1 + 5 + 2 = 8 slots, the Hole bits being rounded up to
  // whole slots. An empty World still gets one slot.
  width_ = std::max(1, guys_ + rocks_ + (holes + SLOT_BITS - 1) / SLOT_BITS);
  start_.assign(static_cast<std::size_t>(width_), 0);
  std::copy(pieces.guys.begin(), pieces.guys.end(), start_.begin());
  std::copy(pieces.rocks.begin(), pieces.rocks.end(), start_.begin() + guys_);
  for (int hole = 0; hole < holes; ++hole) {
    start_[static_cast<std::size_t>(guys_ + rocks_ + hole / SLOT_BITS)] |=
        static_cast<std::uint16_t>(1u << (hole % SLOT_BITS));
  }
}

int StateSpace::rockSlotAt(const std::uint16_t* at, int cell) const {
  const std::uint16_t* first = at + guys_;
  const std::uint16_t* last = first + rocks_;
  // The search runs over the NO_CELL slots too, so it relies on their sorting after the Rocks
  // still there.
  const std::uint16_t* found = std::lower_bound(first, last, static_cast<std::uint16_t>(cell));
  return found != last && *found == cell ? static_cast<int>(found - at) : -1;
}

bool StateSpace::holeOpen(const std::uint16_t* at, int cell) const {
  const int hole = holeBit_[static_cast<std::size_t>(cell)];
  return hole >= 0 &&
         ((static_cast<unsigned>(at[guys_ + rocks_ + hole / SLOT_BITS]) >> (hole % SLOT_BITS)) &
          1u) != 0;
}

int StateSpace::content(const std::uint16_t* at, int cell) const {
  // What stands on a cell comes before the fixed tiles, which read Floor there. A filled Hole
  // therefore reads as Floor.
  for (int slot = 0; slot < guys_; ++slot) {
    if (at[slot] == cell) return Guy;
  }
  if (rockSlotAt(at, cell) >= 0) return Rock;
  if (holeOpen(at, cell)) return Hole;
  return base_[static_cast<std::size_t>(cell)];
}

Next StateSpace::apply(const std::uint16_t* from, Move move, std::uint16_t* out,
                       bool& pushed) const {
  // `out` is written only on the way to Next::Position; for the other results the caller must not
  // read it.
  pushed = false;
  if (guys_ == 0) return Next::Nothing;
  const int guy = from[guys_ - 1];
  const int next = stepCell(guy, move);
  if (next < 0) return Next::Nothing;  // beyond the grid's edge reads as Wall
  const int beyond = stepCell(next, move);
  switch (content(from, next)) {
    case Floor:
      if (!onPlayfield(next)) return Next::Nothing;
      std::copy(from, from + width_, out);
      break;
    case Rock: {
      // Only the Guy's new cell has to be on the playfield; the Rock's need only be in the grid
      // and be Floor or an open Hole.
      if (beyond < 0 || !onPlayfield(next)) return Next::Nothing;
      const int behind = content(from, beyond);
      if (behind != Floor && behind != Hole) return Next::Nothing;
      std::copy(from, from + width_, out);
      std::uint16_t* rocks = out + guys_;
      int at = rockSlotAt(from, next) - guys_;
      if (behind == Hole) {
        // Rock and Hole are gone: the Rocks after it move up a slot.
        const int hole = holeBit_[static_cast<std::size_t>(beyond)];
        out[guys_ + rocks_ + hole / SLOT_BITS] &=
            static_cast<std::uint16_t>(~(1u << (hole % SLOT_BITS)));
        // With Rocks at 5, 9 and 14, losing the one at 9 leaves 5, 14, NO_CELL.
        std::copy(rocks + at + 1, rocks + rocks_, rocks + at);
        rocks[rocks_ - 1] = NO_CELL;
      } else {
        // One Rock moved: step it along to keep the order.
        rocks[at] = static_cast<std::uint16_t>(beyond);
        // The other Rocks are in order already, so at most one of these two loops moves anything:
        // 5, 9, 14 with 9 pushed to 20 becomes 5, 14, 20.
        while (at > 0 && rocks[at - 1] > rocks[at]) {
          std::swap(rocks[at - 1], rocks[at]);
          --at;
        }
        while (at + 1 < rocks_ && rocks[at + 1] < rocks[at]) {
          std::swap(rocks[at + 1], rocks[at]);
          ++at;
        }
      }
      pushed = true;
      break;
    }
    case Hole:
    case Black:
      return Next::Death;
    case Ending:
      return Next::Win;
    default:
      return Next::Nothing;
  }
  // The moved Guy keeps the Guys in scan order.
  int slot = guys_ - 1;
  // The active Guy held the highest cell, so he can only have to go down in the order. Guys at 30
  // and 45 whose active one steps to 25 become 25, 30, and the next move goes to the Guy at 30.
  while (slot > 0 && out[slot - 1] > next) {
    out[slot] = out[slot - 1];
    --slot;
  }
  out[slot] = static_cast<std::uint16_t>(next);
  return Next::Position;
}

}  // namespace guyworld::solver
