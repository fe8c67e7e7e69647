// A World as the searches from push to push see it: the tiles that never
// change, and positions packed as 16-bit slots: the Guy's cell, the Rocks'
// cells in ascending order (NO_CELL for a Rock gone into a Hole, at the end)
// and one bit per Hole still open. Rocks are alike, so sorting them makes one
// position of all the orders they could be listed in.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world.h"

namespace guyworld::solver {

inline constexpr std::uint16_t NO_CELL = 0xFFFF;

// What one move from a position leads to.
enum class Next : std::uint8_t { Nothing, Position, Death, Win };

// A Rock that can never move again, because on both axes a Wall (or a tile
// that neither a Rock nor the Guy may enter) or another such Rock is beside
// it, acts in every rule as a Wall.
class Terrain {
 public:
  explicit Terrain(const World& world);

  // Guys on the playfield; the searches from push to push need exactly one.
  int guys() const { return guys_; }
  int width() const { return width_; }
  int rockSlots() const { return rocks_; }
  const std::vector<std::uint16_t>& start() const { return start_; }

  // The tile that never changes: Floor under the Guy, Rocks and Holes; -1
  // beyond the grid reads as Wall.
  int code(int cell) const { return cell < 0 ? Wall : base_[static_cast<std::size_t>(cell)]; }
  const std::vector<int>& endings() const { return endings_; }
  const std::vector<int>& holes() const { return holeCell_; }
  // The Hole number of a cell, or -1.
  int holeAt(int cell) const { return cell < 0 ? -1 : holeOf_[static_cast<std::size_t>(cell)]; }
  bool holeOpen(const std::uint16_t* slots, int hole) const {
    return ((static_cast<unsigned>(slots[1 + rocks_ + hole / 16]) >> (hole % 16)) & 1U) != 0;
  }
  int holeSlots() const { return width_ - 1 - rocks_; }

  // The Rock on slot `rockSlot` (1 and on) pushed one step, onto Floor or
  // into a Hole, with the Guy where it stood.
  void push(const std::uint16_t* from, int rockSlot, Move move, bool intoHole,
            std::uint16_t* out) const;
  // The same Rocks and Holes with the Guy on `cell`.
  void placeGuy(const std::uint16_t* from, int cell, std::uint16_t* out) const;
  // One move by the game's rules.
  Next apply(const std::uint16_t* from, Move move, std::uint16_t* out, bool& pushed) const;
  // The Rock slot holding `cell`, or 0.
  int rockSlotAt(const std::uint16_t* slots, int cell) const;

 private:
  std::vector<std::int16_t> base_;
  std::vector<int> holeOf_;
  std::vector<int> holeCell_;
  std::vector<int> endings_;
  std::vector<std::uint16_t> start_;
  int guys_ = 0;
  int rocks_ = 0;
  int width_ = 1;
};

// Rocks that can never move in a position: the largest set of them each
// blocked on both axes by fixed tiles or by others of the set (none of them
// can be the first to move). `cells` gets them in ascending order.
void frozenRocks(const Terrain& terrain, const std::vector<int>& rocks, std::vector<int>& cells);

}  // namespace guyworld::solver
