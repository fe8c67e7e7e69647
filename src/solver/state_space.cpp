#include "solver/state_space.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace guyworld::solver {
namespace {

constexpr std::size_t FIRST_TABLE_SIZE = 1u << 16;

bool testBit(const std::uint64_t* bits, int index) {
  return (bits[index >> 6] >> (index & 63)) & 1u;
}
void flipBit(std::uint64_t* bits, int index) {
  bits[index >> 6] ^= std::uint64_t{1} << (index & 63);
}

void setGuyCell(std::uint64_t* at, int slot, int cell) {
  const int shift = 16 * (slot & 3);
  at[slot >> 2] = (at[slot >> 2] & ~(std::uint64_t{0xFFFF} << shift)) |
                  (static_cast<std::uint64_t>(cell) << shift);
}

}  // namespace

StateSpace::StateSpace(const Board& board)
    : base_(board.cells.begin(), board.cells.end()),
      holeBit_(GRID_CELLS, -1),
      rockBit_(GRID_CELLS, -1) {
  std::vector<int> guyCells, rockCells;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    std::int16_t& code = base_[static_cast<std::size_t>(cell)];
    if (code == Guy && onPlayfield(cell)) {
      // A Guy off the playfield is never located, so he is only an obstacle.
      guyCells.push_back(cell);
      code = Floor;
    } else if (code == Hole) {
      holeBit_[static_cast<std::size_t>(cell)] = holes_++;
      holeCell_.push_back(cell);
      code = Floor;
    } else if (code == Rock) {
      rockCells.push_back(cell);
      code = Floor;
    } else if (code == Ending) {
      endings_.push_back(cell);
    }
  }
  // The cells a Rock can ever reach, ignoring the other Rocks: each push
  // needs Floor ahead and a playfield cell behind for the Guy.
  int rocks = 0;
  std::deque<int> open(rockCells.begin(), rockCells.end());
  for (int cell : rockCells)
    rockBit_[static_cast<std::size_t>(cell)] = rocks++;
  rockCell_ = rockCells;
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
      rockCell_.push_back(ahead);
      open.push_back(ahead);
    }
  }
  guys_ = static_cast<int>(guyCells.size());
  guyWords_ = (guys_ + 3) / 4;
  words_ = guyWords_ + (holes_ + rocks + 63) / 64;
  if (words_ == 0) words_ = 1;

  start_.assign(static_cast<std::size_t>(words_), 0);
  for (int slot = 0; slot < guys_; ++slot)
    setGuyCell(start_.data(), slot, guyCells[static_cast<std::size_t>(slot)]);
  std::uint64_t* bits = start_.data() + guyWords_;
  for (int hole = 0; hole < holes_; ++hole)
    flipBit(bits, hole);
  for (int cell : rockCells)
    flipBit(bits, holes_ + rockBit_[static_cast<std::size_t>(cell)]);

  table_.assign(FIRST_TABLE_SIZE, NOT_FOUND);
  mask_ = FIRST_TABLE_SIZE - 1;
}

int StateSpace::content(const std::uint64_t* at, int cell) const {
  for (int slot = 0; slot < guys_; ++slot) {
    if (guyCellAt(at, slot) == cell) return Guy;
  }
  const std::uint64_t* bits = at + guyWords_;
  const int rock = rockBit_[static_cast<std::size_t>(cell)];
  if (rock >= 0 && testBit(bits, holes_ + rock)) return Rock;
  const int hole = holeBit_[static_cast<std::size_t>(cell)];
  if (hole >= 0 && testBit(bits, hole)) return Hole;
  return base_[static_cast<std::size_t>(cell)];
}

Next StateSpace::apply(const std::uint64_t* from, Move move, std::uint64_t* out,
                       bool& pushed) const {
  pushed = false;
  if (guys_ == 0) return Next::Nothing;
  const int guy = guyCellAt(from, guys_ - 1);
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
      std::copy(from, from + words_, out);
      std::uint64_t* bits = out + guyWords_;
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
  if (!pushed) std::copy(from, from + words_, out);
  // The moved Guy keeps the Guys in scan order.
  int slot = guys_ - 1;
  while (slot > 0 && guyCellAt(out, slot - 1) > next) {
    setGuyCell(out, slot, guyCellAt(out, slot - 1));
    --slot;
  }
  setGuyCell(out, slot, next);
  return Next::Position;
}

void StateSpace::contents(const std::uint64_t* at, std::vector<std::int16_t>& cells,
                          std::vector<int>& rocks) const {
  cells.assign(base_.begin(), base_.end());
  rocks.clear();
  const std::uint64_t* bits = at + guyWords_;
  const int total = holes_ + static_cast<int>(rockCell_.size());
  for (int word = 0; word * 64 < total; ++word) {
    for (std::uint64_t left = bits[word]; left != 0; left &= left - 1) {
      const int bit = word * 64 + std::countr_zero(left);
      if (bit < holes_) {
        cells[static_cast<std::size_t>(holeCell_[static_cast<std::size_t>(bit)])] = Hole;
      } else {
        const int cell = rockCell_[static_cast<std::size_t>(bit - holes_)];
        cells[static_cast<std::size_t>(cell)] = Rock;
        rocks.push_back(cell);
      }
    }
  }
  for (int slot = 0; slot < guys_; ++slot)
    cells[static_cast<std::size_t>(guyCellAt(at, slot))] = Guy;
}

void StateSpace::push(const std::uint64_t* from, int rockCell, Move move, bool intoHole,
                      std::uint64_t* out) const {
  std::copy(from, from + words_, out);
  std::uint64_t* bits = out + guyWords_;
  const int beyond = stepCell(rockCell, move);
  flipBit(bits, holes_ + rockBit_[static_cast<std::size_t>(rockCell)]);
  if (intoHole) {
    flipBit(bits, holeBit_[static_cast<std::size_t>(beyond)]);
  } else {
    const int rock = rockBit_[static_cast<std::size_t>(beyond)];
    if (rock < 0) throw std::logic_error("a Rock reached a cell outside its reach");
    flipBit(bits, holes_ + rock);
  }
  setGuyCell(out, guys_ - 1, rockCell);
}

void StateSpace::placeGuy(const std::uint64_t* from, int cell, std::uint64_t* out) const {
  std::copy(from, from + words_, out);
  setGuyCell(out, guys_ - 1, cell);
}

std::uint64_t StateSpace::hash(const std::uint64_t* words) const {
  std::uint64_t h = 0x243F6A8885A308D3u;
  for (int i = 0; i < words_; ++i) {
    h = (h ^ words[i]) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

std::uint32_t StateSpace::find(const std::uint64_t* words) const {
  const std::size_t bytes = static_cast<std::size_t>(words_) * sizeof(std::uint64_t);
  for (std::size_t slot = hash(words) & mask_;; slot = (slot + 1) & mask_) {
    const std::uint32_t index = table_[slot];
    if (index == NOT_FOUND) return NOT_FOUND;
    if (std::memcmp(position(index), words, bytes) == 0) return index;
  }
}

std::uint32_t StateSpace::insert(const std::uint64_t* words, bool& added) {
  const std::size_t bytes = static_cast<std::size_t>(words_) * sizeof(std::uint64_t);
  std::size_t slot = hash(words) & mask_;
  for (;; slot = (slot + 1) & mask_) {
    const std::uint32_t index = table_[slot];
    if (index == NOT_FOUND) break;
    if (std::memcmp(position(index), words, bytes) == 0) {
      added = false;
      return index;
    }
  }
  const auto index = static_cast<std::uint32_t>(count_);
  if ((index & CHUNK_MASK) == 0) {
    chunks_.emplace_back();
    chunks_.back().reserve((std::size_t{1} << CHUNK_BITS) * static_cast<std::size_t>(words_));
  }
  chunks_.back().insert(chunks_.back().end(), words, words + words_);
  table_[slot] = index;
  ++count_;
  added = true;
  if (count_ * 2 > table_.size()) grow();
  return index;
}

void StateSpace::grow() {
  std::vector<std::uint32_t> bigger(table_.size() * 2, NOT_FOUND);
  mask_ = bigger.size() - 1;
  for (std::uint32_t index = 0; index < count_; ++index) {
    std::size_t slot = hash(position(index)) & mask_;
    while (bigger[slot] != NOT_FOUND)
      slot = (slot + 1) & mask_;
    bigger[slot] = index;
  }
  table_.swap(bigger);
}

}  // namespace guyworld::solver
