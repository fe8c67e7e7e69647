// Positions packed into fixed-width rows of 16-bit slots, stored one after
// another and found again through a hash table. The store knows what it
// holds in bytes, and grows in small steps, so that a search can fill its
// budget: the table is split into many parts that each double on their own,
// and the positions are kept in blocks that never move.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    return blocks_[index >> BLOCK_BITS].get() +
           static_cast<std::size_t>(index & BLOCK_MASK) * static_cast<std::size_t>(width_);
  }
  // The index of `slots`, and whether it is new.
  std::uint32_t insert(const std::uint16_t* slots, bool& added);
  // The index of `slots`, or NOT_FOUND.
  std::uint32_t find(const std::uint16_t* slots) const;
  static constexpr std::uint32_t NOT_FOUND = 0xFFFFFFFFu;

  // Memory held: the blocks of positions and the parts of the table.
  std::size_t bytes() const { return blocks_.size() * blockBytes() + tableBytes_; }
  // The most that one insert may add to bytes(): a new block of positions,
  // or the largest part of the table doubling beside itself.
  std::size_t mostGrowth() const;

 private:
  // A table entry holds 32 bits of the position's hash above its index, so
  // that most probes are settled without reading the position, and a part
  // grows without hashing them again. The top bits of the hash pick the
  // part, the next ones the home slot in it.
  static constexpr int PART_BITS = 8;
  struct Part {
    std::vector<std::uint64_t> entries;
    std::size_t count = 0;
    int shift = 0;
  };
  std::uint32_t hash(const std::uint16_t* slots) const;
  static std::size_t home(const Part& part, std::uint32_t tag) {
    return static_cast<std::size_t>(((std::uint64_t{tag} << PART_BITS) * 0x9E3779B97F4A7C15u) >>
                                    part.shift) &
           (part.entries.size() - 1);
  }
  bool same(std::uint32_t index, const std::uint16_t* slots) const;
  void grow(Part& part);

  std::size_t blockBytes() const {
    return (std::size_t{1} << BLOCK_BITS) * static_cast<std::size_t>(width_) *
           sizeof(std::uint16_t);
  }

  int width_;
  // Blocks of whole positions that never move.
  static constexpr int BLOCK_BITS = 12;
  static constexpr std::uint32_t BLOCK_MASK = (1u << BLOCK_BITS) - 1;
  std::vector<std::unique_ptr<std::uint16_t[]>> blocks_;
  std::size_t count_ = 0;
  static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
  std::array<Part, std::size_t{1} << PART_BITS> parts_;
  std::size_t tableBytes_ = 0;
  std::size_t largestPart_ = 0;
};

}  // namespace guyworld::solver
