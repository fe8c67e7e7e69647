/*
 * Keeps each distinct row of 16-bit slots once and numbers the rows in order of arrival. A row's
 * 32-bit hash picks a part and the slot where probing starts; find() and insert() then step
 * forward until they meet the same row or an empty slot. Entries are never removed, so an empty
 * slot proves the row absent. grow() doubles a part before it fills, which is also what ends the
 * probing loops.
 */
#include "solver/position_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace guyworld::solver {
namespace {

// A power of two, so that size - 1 works as a mask and the shift comes out exact: 64 - 4 = 60
// leaves the top 4 bits, slots 0 to 15.
constexpr std::size_t FIRST_PART_SIZE = 1u << 4;

}  // namespace

PositionStore::PositionStore(int width) : width_(width) {
  for (Part& part : parts_) {
    part.entries.assign(FIRST_PART_SIZE, EMPTY);
    part.shift = 64 - std::countr_zero(FIRST_PART_SIZE);
    tableBytes_ += FIRST_PART_SIZE * sizeof(std::uint64_t);
  }
  largestPart_ = FIRST_PART_SIZE;
}

// Four slots at a time: wide positions (many Rocks, one bit per Hole and
// reachable cell) cost a quarter of the mixing.
std::uint32_t PositionStore::hash(const std::uint16_t* slots) const {
  constexpr int SLOTS_A_WORD = sizeof(std::uint64_t) / sizeof(std::uint16_t);
  std::uint64_t h = 0x243F6A8885A308D3u;
  for (int i = 0; i < width_; i += SLOTS_A_WORD) {
    // Zeroed each round, as the last word may be partly filled: at a width of 6 the second round
    // copies only 2 slots, and equal rows must still hash alike.
    std::uint64_t word = 0;
    const int count = std::min(SLOTS_A_WORD, width_ - i);
    std::memcpy(&word, slots + i, static_cast<std::size_t>(count) * sizeof(std::uint16_t));
    h = (h ^ word) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
  }
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool PositionStore::same(std::uint32_t index, const std::uint16_t* slots) const {
  return std::memcmp(at(index), slots, static_cast<std::size_t>(width_) * sizeof(std::uint16_t)) ==
         0;
}

std::uint32_t PositionStore::find(const std::uint16_t* slots) const {
  const std::uint32_t tag = hash(slots);
  const Part& part = parts_[tag >> (32 - PART_BITS)];
  const std::size_t mask = part.entries.size() - 1;
  for (std::size_t slot = home(part, tag);; slot = (slot + 1) & mask) {
    const std::uint64_t entry = part.entries[slot];
    if (entry == EMPTY) return NOT_FOUND;
    const auto index = static_cast<std::uint32_t>(entry);
    if ((entry >> 32) == tag && same(index, slots)) return index;
  }
}

std::uint32_t PositionStore::insert(const std::uint16_t* slots, bool& added) {
  const std::uint32_t tag = hash(slots);
  Part& part = parts_[tag >> (32 - PART_BITS)];
  const std::size_t mask = part.entries.size() - 1;
  std::size_t slot = home(part, tag);
  for (;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = part.entries[slot];
    if (entry == EMPTY) break;
    const auto index = static_cast<std::uint32_t>(entry);
    if ((entry >> 32) == tag && same(index, slots)) {
      added = false;
      return index;
    }
  }
  const auto index = static_cast<std::uint32_t>(count_);
  // Indices are given out in order, so 0, 4096, 8192 and so on each open a block, and the last
  // block is the one to write to.
  if ((index & BLOCK_MASK) == 0) {
    // Left as allocated: each position is written before it is read.
    blocks_.push_back(std::unique_ptr<std::uint16_t[]>(
        new std::uint16_t[(std::size_t{1} << BLOCK_BITS) * static_cast<std::size_t>(width_)]));
  }
  std::copy(slots, slots + width_,
            blocks_.back().get() +
                static_cast<std::size_t>(index & BLOCK_MASK) * static_cast<std::size_t>(width_));
  part.entries[slot] = (std::uint64_t{tag} << 32) | index;
  ++count_;
  added = true;
  // Linear probing stays short up to about 70 % full.
  if (++part.count * 10 > part.entries.size() * 7) grow(part);
  return index;
}

// Places entries by their stored tags alone. A part of 16 comes here with its 12th entry (120 >
// 112) and leaves with 32 slots and a shift of 59.
void PositionStore::grow(Part& part) {
  std::vector<std::uint64_t> bigger(part.entries.size() * 2, EMPTY);
  tableBytes_ += part.entries.size() * sizeof(std::uint64_t);
  largestPart_ = std::max(largestPart_, bigger.size());
  part.entries.swap(bigger);
  --part.shift;
  const std::size_t mask = part.entries.size() - 1;
  // After the swap `bigger` holds the old entries. They are all different, so the first empty slot
  // will do without comparing.
  for (std::uint64_t entry : bigger) {
    if (entry == EMPTY) continue;
    std::size_t slot = home(part, static_cast<std::uint32_t>(entry >> 32));
    while (part.entries[slot] != EMPTY)
      slot = (slot + 1) & mask;
    part.entries[slot] = entry;
  }
}

std::size_t PositionStore::mostGrowth() const {
  return std::max(blockBytes(), 2 * largestPart_ * sizeof(std::uint64_t));
}

}  // namespace guyworld::solver
