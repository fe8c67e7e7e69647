// The positions right after a push that a search from push to push has met,
// each with the cheapest way to it found so far: the cost, the position it
// was pushed from and the push. The Guy walks between pushes by the
// shortest way, which is found again when a solution is written out.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/bounds.h"
#include "solver/chunked.h"
#include "solver/position_store.h"
#include "solver/terrain.h"
#include "solver/walk.h"

namespace guyworld::solver {

class PushTree {
 public:
  static constexpr std::uint32_t NONE = PositionStore::NOT_FOUND;

  explicit PushTree(const Terrain& terrain) : terrain_(terrain), store_(terrain.width()) {}

  std::size_t size() const { return store_.size(); }
  const std::uint16_t* at(std::uint32_t index) const { return store_.at(index); }
  std::uint64_t cost(std::uint32_t index) const { return cost_[index]; }
  std::uint32_t find(const std::uint16_t* slots) const { return store_.find(slots); }
  // The index of `slots`; a new one costs NO_COST until lowered.
  std::uint32_t insert(const std::uint16_t* slots, bool& added);
  // A cheaper way to the position `index`.
  void lower(std::uint32_t index, std::uint64_t cost, std::uint32_t from, Move move);

  // The moves from the start to the position `index`, then the walk to
  // `lastCell` and the move `last` from there.
  std::vector<Move> moves(std::uint32_t index, int lastCell, Move last) const;
  std::size_t bytes() const {
    return store_.bytes() + cost_.bytes() + parent_.bytes() + pushMove_.bytes();
  }
  // The most that adding one position may add to bytes().
  std::size_t mostGrowth() const {
    return store_.mostGrowth() + decltype(cost_)::BLOCK * sizeof(std::uint64_t) +
           decltype(parent_)::BLOCK * sizeof(std::uint32_t) + decltype(pushMove_)::BLOCK;
  }

 private:
  const Terrain& terrain_;
  PositionStore store_;
  Chunked<std::uint64_t> cost_;
  Chunked<std::uint32_t> parent_;
  Chunked<std::uint8_t> pushMove_;
};

// A position of a PushTree opened up: the walk from it, and what each win
// and each push that the walk reaches costs from the start.
class Expansion {
 public:
  explicit Expansion(const Terrain& terrain)
      : terrain_(terrain), next_(static_cast<std::size_t>(terrain.width())) {}

  void open(const PushTree& tree, std::uint32_t index);
  std::size_t cellsWalked() const { return walk_.reached.size(); }
  const std::vector<Walk::Reach>& wins() const { return wins_; }
  const std::vector<Walk::Reach>& pushes() const { return pushes_; }
  // The cost of a win, or of a push made.
  std::uint64_t costOf(const Walk::Reach& reach) const {
    return cost_ + static_cast<std::uint64_t>(walk_.distanceTo(reach.from) + 1) * ONE_MOVE +
           (reach.rockSlot != 0 ? 1 : 0);
  }
  // The position right after `push`.
  const std::uint16_t* after(const Walk::Reach& push);

 private:
  const Terrain& terrain_;
  Walk walk_;
  const std::uint16_t* slots_ = nullptr;
  std::uint64_t cost_ = 0;
  std::vector<Walk::Reach> wins_, pushes_;
  std::vector<std::uint16_t> next_;
};

}  // namespace guyworld::solver
