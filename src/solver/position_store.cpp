#include "solver/position_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace guyworld::solver {
namespace {

constexpr std::size_t FIRST_TABLE_SIZE = 1u << 12;

}  // namespace

PositionStore::PositionStore(int width)
    : width_(width),
      table_(FIRST_TABLE_SIZE, EMPTY),
      mask_(FIRST_TABLE_SIZE - 1),
      shift_(64 - std::countr_zero(FIRST_TABLE_SIZE)) {}

// Four slots at a time: wide positions (many Rocks, one bit per Hole and
// reachable cell) cost a quarter of the mixing.
std::uint32_t PositionStore::hash(const std::uint16_t* slots) const {
  constexpr int SLOTS_A_WORD = sizeof(std::uint64_t) / sizeof(std::uint16_t);
  std::uint64_t h = 0x243F6A8885A308D3u;
  for (int i = 0; i < width_; i += SLOTS_A_WORD) {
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
  for (std::size_t slot = home(tag);; slot = (slot + 1) & mask_) {
    const std::uint64_t entry = table_[slot];
    if (entry == EMPTY) return NOT_FOUND;
    const auto index = static_cast<std::uint32_t>(entry);
    if ((entry >> 32) == tag && same(index, slots)) return index;
  }
}

std::uint32_t PositionStore::insert(const std::uint16_t* slots, bool& added) {
  const std::uint32_t tag = hash(slots);
  std::size_t slot = home(tag);
  for (;; slot = (slot + 1) & mask_) {
    const std::uint64_t entry = table_[slot];
    if (entry == EMPTY) break;
    const auto index = static_cast<std::uint32_t>(entry);
    if ((entry >> 32) == tag && same(index, slots)) {
      added = false;
      return index;
    }
  }
  const auto index = static_cast<std::uint32_t>(count_);
  if ((index & CHUNK_MASK) == 0) {
    chunks_.emplace_back();
    chunks_.back().reserve((std::size_t{1} << CHUNK_BITS) * static_cast<std::size_t>(width_));
  }
  chunks_.back().insert(chunks_.back().end(), slots, slots + width_);
  table_[slot] = (std::uint64_t{tag} << 32) | index;
  ++count_;
  added = true;
  // Linear probing stays short up to about 70 % full.
  if (count_ * 10 > table_.size() * 7) grow();
  return index;
}

void PositionStore::grow() {
  std::vector<std::uint64_t> bigger(table_.size() * 2, EMPTY);
  mask_ = bigger.size() - 1;
  --shift_;
  for (std::uint64_t entry : table_) {
    if (entry == EMPTY) continue;
    std::size_t slot = home(static_cast<std::uint32_t>(entry >> 32));
    while (bigger[slot] != EMPTY)
      slot = (slot + 1) & mask_;
    bigger[slot] = entry;
  }
  table_.swap(bigger);
}

std::size_t PositionStore::bytes() const {
  const std::size_t chunk =
      (std::size_t{1} << CHUNK_BITS) * static_cast<std::size_t>(width_) * sizeof(std::uint16_t);
  return chunks_.size() * chunk + table_.size() * sizeof(std::uint64_t) * 3;
}

}  // namespace guyworld::solver
