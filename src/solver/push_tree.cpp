/*
 * Records how a search reached each position and turns that record back into moves. The cost,
 * parent and push lists grow in step with the store, so one index serves them all. An Expansion
 * opens one recorded position and yields the wins and pushes that the walk from it reaches.
 */
#include "solver/push_tree.h"

#include <algorithm>

#include "solver/neighbours.h"
#include "solver/walk.h"

namespace guyworld::solver {

std::uint32_t PushTree::insert(const std::uint16_t* slots, bool& added) {
  const std::uint32_t index = store_.insert(slots, added);
  if (added) {
    cost_.push_back(NO_COST);
    parent_.push_back(NONE);
    pushMove_.push_back(0);
  }
  return index;
}

// Overwrites without comparing, so the caller must first have checked that the cost is lower, as
// ShortestSearch::reach() does.
void PushTree::lower(std::uint32_t index, std::uint64_t cost, std::uint32_t from, Move move) {
  cost_[index] = cost;
  parent_[index] = from;
  pushMove_[index] = static_cast<std::uint8_t>(moveIndex(move));
}

// Parents lead from the end back to the start, whose parent is NONE, so the chain is reversed
// before the walks are joined.
std::vector<Move> PushTree::moves(std::uint32_t index, int lastCell, Move last) const {
  std::vector<std::uint32_t> chain;
  for (std::uint32_t at = index; at != NONE; at = parent_[at])
    chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  std::vector<Move> moves;
  Walk walk;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    walk.from(terrain_, store_.at(chain[i]));
    if (i + 1 < chain.size()) {
      // The Guy stands where the pushed Rock stood; he pushed from one step back.
      const Move move = static_cast<Move>(pushMove_[chain[i + 1]]);
      const int pushedFrom = stepCell(store_.at(chain[i + 1])[0], opposite(move));
      walk.appendWayTo(pushedFrom, moves);
      moves.push_back(move);
    } else {
      walk.appendWayTo(lastCell, moves);
      moves.push_back(last);
    }
  }
  return moves;
}

void Expansion::open(const PushTree& tree, std::uint32_t index) {
  slots_ = tree.at(index);
  cost_ = tree.cost(index);
  walk_.from(terrain_, slots_);
  walk_.wins(terrain_, wins_);
  walk_.pushes(terrain_, slots_, pushes_);
}

// The result lies in one buffer that the next call overwrites, so it must be used or copied before
// then.
const std::uint16_t* Expansion::after(const Walk::Reach& push) {
  terrain_.push(slots_, push.rockSlot, push.move, push.intoHole, next_.data());
  return next_.data();
}

}  // namespace guyworld::solver
