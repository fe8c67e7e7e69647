// Positions packed into fixed-width rows of 16-bit slots, stored one after
// another and found again through an open-addressing hash table. The store
// knows what it holds in bytes, so that searches can keep to a budget.
#pragma once

#include <cstdint>
#include <vector>

namespace guyworld::solver {

class PositionStore {
 public:
  // `width` slots a position.
  explicit PositionStore(int width);

  int width() const { return width_; }
  std::size_t size() const { return count_; }
  // A position stays at its address while the store grows.
  const std::uint16_t* at(std::uint32_t index) const {
    return chunks_[index >> CHUNK_BITS].data() +
           static_cast<std::size_t>(index & CHUNK_MASK) * static_cast<std::size_t>(width_);
  }
  // The index of `slots`, and whether it is new.
  std::uint32_t insert(const std::uint16_t* slots, bool& added);
  // The index of `slots`, or NOT_FOUND.
  std::uint32_t find(const std::uint16_t* slots) const;
  static constexpr std::uint32_t NOT_FOUND = 0xFFFFFFFFu;

  // Memory held, the hash table's next doubling included, since it is made
  // beside the old one.
  std::size_t bytes() const;

 private:
  // A table entry holds 32 bits of the position's hash above its index, so
  // that most probes are settled without reading the position, and the
  // table grows without hashing them again: the home slot comes from those
  // bits.
  std::uint32_t hash(const std::uint16_t* slots) const;
  std::size_t home(std::uint32_t tag) const {
    return static_cast<std::size_t>((std::uint64_t{tag} * 0x9E3779B97F4A7C15u) >> shift_);
  }
  bool same(std::uint32_t index, const std::uint16_t* slots) const;
  void grow();

  static constexpr int CHUNK_BITS = 16;
  static constexpr std::uint32_t CHUNK_MASK = (1u << CHUNK_BITS) - 1;
  int width_;
  std::vector<std::vector<std::uint16_t>> chunks_;
  std::size_t count_ = 0;
  static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
  std::vector<std::uint64_t> table_;
  std::size_t mask_ = 0;
  int shift_ = 0;
};

}  // namespace guyworld::solver
