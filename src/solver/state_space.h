// The positions of one World packed into fixed-width words, stored one after
// another and found again through an open-addressing hash table.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/board.h"
#include "solver/terrain.h"

namespace guyworld::solver {

// A position packs the Guys' cells (16 bits each; the active Guy is the last
// in scan order, so they are kept sorted), one bit per Hole still open and one
// bit per cell that a Rock can ever stand on.
class StateSpace {
 public:
  explicit StateSpace(const Board& board);

  int guys() const { return guys_; }
  int words() const { return words_; }
  std::size_t size() const { return count_; }
  // A position stays at its address while the store grows.
  const std::uint64_t* position(std::uint32_t index) const {
    return chunks_[index >> CHUNK_BITS].data() +
           static_cast<std::size_t>(index & CHUNK_MASK) * static_cast<std::size_t>(words_);
  }
  const std::vector<std::uint64_t>& start() const { return start_; }

  // The position after `move` into `out` when it is a Position; `pushed`
  // tells whether a Rock moved.
  Next apply(const std::uint64_t* from, Move move, std::uint64_t* out, bool& pushed) const;

  // The index of `words`, and whether it is new.
  std::uint32_t insert(const std::uint64_t* words, bool& added);
  // The index of `words`, or NOT_FOUND.
  std::uint32_t find(const std::uint64_t* words) const;
  static constexpr std::uint32_t NOT_FOUND = 0xFFFFFFFFu;
  // Memory held, the hash table's next doubling included.
  std::size_t bytes() const {
    return chunks_.size() * (std::size_t{1} << CHUNK_BITS) * static_cast<std::size_t>(words_) *
               sizeof(std::uint64_t) +
           table_.size() * sizeof(std::uint32_t) * 3;
  }

  // For the searches that walk the Guy between pushes; these assume a single
  // Guy. `cells` gets the tile code of every grid cell in the position.
  int activeGuy(const std::uint64_t* at) const { return guyCellAt(at, guys_ - 1); }
  // `rocks` gets the Rocks' cells.
  void contents(const std::uint64_t* at, std::vector<std::int16_t>& cells,
                std::vector<int>& rocks) const;
  const std::vector<int>& endings() const { return endings_; }
  // The Guy pushes the Rock on `rockCell` one step, onto Floor or into a Hole,
  // and stands where the Rock stood.
  void push(const std::uint64_t* from, int rockCell, Move move, bool intoHole,
            std::uint64_t* out) const;
  // The same Rocks and Holes with the Guy on `cell`.
  void placeGuy(const std::uint64_t* from, int cell, std::uint64_t* out) const;

 private:
  int content(const std::uint64_t* at, int cell) const;
  static int guyCellAt(const std::uint64_t* at, int slot) {
    return static_cast<int>((at[slot >> 2] >> (16 * (slot & 3))) & 0xFFFFu);
  }
  std::uint64_t hash(const std::uint64_t* words) const;
  void grow();

  std::vector<std::int16_t> base_;  // the fixed tiles; Floor under Guys, Rocks and Holes
  std::vector<int> holeBit_;        // per cell: its Hole's bit, or -1
  std::vector<int> rockBit_;        // per cell: its Rock bit, or -1
  std::vector<int> holeCell_;       // per Hole bit: its cell
  std::vector<int> rockCell_;       // per Rock bit: its cell
  std::vector<int> endings_;
  int guys_ = 0;
  int guyWords_ = 0;
  int holes_ = 0;
  int words_ = 0;
  std::vector<std::uint64_t> start_;

  // Positions in chunks, so that growing never copies them all at once.
  static constexpr int CHUNK_BITS = 16;
  static constexpr std::uint32_t CHUNK_MASK = (1u << CHUNK_BITS) - 1;
  std::vector<std::vector<std::uint64_t>> chunks_;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> table_;
  std::size_t mask_ = 0;
};

}  // namespace guyworld::solver
