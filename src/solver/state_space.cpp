#include "solver/state_space.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "solver/neighbours.h"
#include "solver/pieces.h"

namespace guyworld::solver {
namespace {

constexpr int SLOT_BITS = 16;

bool testBit(const std::uint16_t* bits, int index) {
  return ((static_cast<unsigned>(bits[index / SLOT_BITS]) >> (index % SLOT_BITS)) & 1u) != 0;
}
void flipBit(std::uint16_t* bits, int index) {
  bits[index / SLOT_BITS] ^= static_cast<std::uint16_t>(1u << (index % SLOT_BITS));
}

}  // namespace

StateSpace::StateSpace(const World& world) : holeBit_(GRID_CELLS, -1), rockBit_(GRID_CELLS, -1) {
  Pieces pieces = piecesOf(world);
  base_ = std::move(pieces.base);
  for (int cell : pieces.holes)
    holeBit_[static_cast<std::size_t>(cell)] = holes_++;
  // The cells a Rock can ever reach, ignoring the other Rocks: each push
  // needs Floor ahead and a playfield cell behind for the Guy.
  int rocks = 0;
  std::deque<int> open(pieces.rocks.begin(), pieces.rocks.end());
  for (int cell : pieces.rocks)
    rockBit_[static_cast<std::size_t>(cell)] = rocks++;
  while (!open.empty()) {
    const int cell = open.front();
    open.pop_front();
    for (Move move : MOVES) {
      const int ahead = stepCell(cell, move);
      const int behind = stepCell(cell, opposite(move));
      if (ahead < 0 || behind < 0 || !onPlayfield(behind)) continue;
      if (base_[static_cast<std::size_t>(ahead)] != Floor ||
          base_[static_cast<std::size_t>(behind)] != Floor)
        continue;
      if (rockBit_[static_cast<std::size_t>(ahead)] >= 0) continue;
      rockBit_[static_cast<std::size_t>(ahead)] = rocks++;
      open.push_back(ahead);
    }
  }
  guys_ = static_cast<int>(pieces.guys.size());
  width_ = std::max(1, guys_ + (holes_ + rocks + SLOT_BITS - 1) / SLOT_BITS);

  start_.assign(static_cast<std::size_t>(width_), 0);
  for (int slot = 0; slot < guys_; ++slot)
    start_[static_cast<std::size_t>(slot)] =
        static_cast<std::uint16_t>(pieces.guys[static_cast<std::size_t>(slot)]);
  std::uint16_t* bits = start_.data() + guys_;
  for (int hole = 0; hole < holes_; ++hole)
    flipBit(bits, hole);
  for (int cell : pieces.rocks)
    flipBit(bits, holes_ + rockBit_[static_cast<std::size_t>(cell)]);
}

int StateSpace::content(const std::uint16_t* at, int cell) const {
  for (int slot = 0; slot < guys_; ++slot) {
    if (at[slot] == cell) return Guy;
  }
  const std::uint16_t* bits = at + guys_;
  const int rock = rockBit_[static_cast<std::size_t>(cell)];
  if (rock >= 0 && testBit(bits, holes_ + rock)) return Rock;
  const int hole = holeBit_[static_cast<std::size_t>(cell)];
  if (hole >= 0 && testBit(bits, hole)) return Hole;
  return base_[static_cast<std::size_t>(cell)];
}

Next StateSpace::apply(const std::uint16_t* from, Move move, std::uint16_t* out,
                       bool& pushed) const {
  pushed = false;
  if (guys_ == 0) return Next::Nothing;
  const int guy = from[guys_ - 1];
  const int next = stepCell(guy, move);
  if (next < 0) return Next::Nothing;  // beyond the grid's edge reads as Wall
  const int beyond = stepCell(next, move);
  switch (content(from, next)) {
    case Floor:
      if (!onPlayfield(next)) return Next::Nothing;
      break;
    case Rock: {
      if (beyond < 0 || !onPlayfield(next)) return Next::Nothing;
      const int behind = content(from, beyond);
      if (behind != Floor && behind != Hole) return Next::Nothing;
      std::copy(from, from + width_, out);
      std::uint16_t* bits = out + guys_;
      flipBit(bits, holes_ + rockBit_[static_cast<std::size_t>(next)]);
      if (behind == Hole) {
        flipBit(bits, holeBit_[static_cast<std::size_t>(beyond)]);
      } else {
        const int rock = rockBit_[static_cast<std::size_t>(beyond)];
        if (rock < 0) throw std::logic_error("a Rock reached a cell outside its reach");
        flipBit(bits, holes_ + rock);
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
  if (!pushed) std::copy(from, from + width_, out);
  // The moved Guy keeps the Guys in scan order.
  int slot = guys_ - 1;
  while (slot > 0 && out[slot - 1] > next) {
    out[slot] = out[slot - 1];
    --slot;
  }
  out[slot] = static_cast<std::uint16_t>(next);
  return Next::Position;
}

}  // namespace guyworld::solver
