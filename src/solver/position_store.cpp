#include "solver/position_store.h"

#include <algorithm>
#include <cstring>

namespace guyworld::solver {
namespace {

constexpr std::size_t FIRST_TABLE_SIZE = 1u << 12;

}  // namespace

PositionStore::PositionStore(int width)
    : width_(width), table_(FIRST_TABLE_SIZE, NOT_FOUND), mask_(FIRST_TABLE_SIZE - 1) {}

std::uint64_t PositionStore::hash(const std::uint16_t* slots) const {
  std::uint64_t h = 0x243F6A8885A308D3u;
  for (int i = 0; i < width_; ++i) {
    h = (h ^ slots[i]) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

bool PositionStore::same(std::uint32_t index, const std::uint16_t* slots) const {
  return std::memcmp(at(index), slots, static_cast<std::size_t>(width_) * sizeof(std::uint16_t)) ==
         0;
}

std::uint32_t PositionStore::find(const std::uint16_t* slots) const {
  for (std::size_t slot = hash(slots) & mask_;; slot = (slot + 1) & mask_) {
    const std::uint32_t index = table_[slot];
    if (index == NOT_FOUND) return NOT_FOUND;
    if (same(index, slots)) return index;
  }
}

std::uint32_t PositionStore::insert(const std::uint16_t* slots, bool& added) {
  std::size_t slot = hash(slots) & mask_;
  for (;; slot = (slot + 1) & mask_) {
    const std::uint32_t index = table_[slot];
    if (index == NOT_FOUND) break;
    if (same(index, slots)) {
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
  table_[slot] = index;
  ++count_;
  added = true;
  if (count_ * 2 > table_.size()) grow();
  return index;
}

void PositionStore::grow() {
  std::vector<std::uint32_t> bigger(table_.size() * 2, NOT_FOUND);
  mask_ = bigger.size() - 1;
  for (std::uint32_t index = 0; index < count_; ++index) {
    std::size_t slot = hash(at(index)) & mask_;
    while (bigger[slot] != NOT_FOUND)
      slot = (slot + 1) & mask_;
    bigger[slot] = index;
  }
  table_.swap(bigger);
}

std::size_t PositionStore::bytes() const {
  const std::size_t chunk =
      (std::size_t{1} << CHUNK_BITS) * static_cast<std::size_t>(width_) * sizeof(std::uint16_t);
  return chunks_.size() * chunk + table_.size() * sizeof(std::uint32_t) * 3;
}

}  // namespace guyworld::solver
