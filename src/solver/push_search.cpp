// The search that proves a solution the shortest. Walking never changes the
// Rocks or the Holes and can always be walked back, so only the positions
// right after a push (and the start) need keeping; the walk from each one
// is made once, when it is expanded, and gives the cost of every push and
// win from it.
#include <algorithm>

#include "solver/neighbours.h"
#include "solver/push_searches.h"
#include "solver/push_tree.h"
#include "solver/walk.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = PushTree::NONE;

struct Entry {
  std::uint64_t estimate;  // the cost so far and the bound on the rest
  std::uint32_t index;
  std::uint32_t moves;  // of the cost so far
};
// The lowest estimate first; of equal ones, the one further on, which is
// nearer to a win (or, for measuring that, the one nearer the start).
struct Sooner {
  bool deeper = true;
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.estimate != b.estimate) return a.estimate < b.estimate;
    return deeper ? a.moves > b.moves : a.moves < b.moves;
  }
};

class ShortestSearch {
 public:
  ShortestSearch(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits,
                 std::uint64_t known)
      : terrain_(terrain),
        bounds_(bounds),
        tree_(terrain),
        limits_(limits),
        known_(known),
        open_(Sooner{limits.use.deeper}) {}
  Solution run();

 private:
  void reach(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from, Move move);
  std::size_t bytes() const { return tree_.bytes() + bounds_.bytes() + open_.bytes(); }
  // Whether weighing one more position might take more than the budget:
  // the position stored, its entry in the open list, the bound's maps.
  bool full() {
    const std::size_t held = bytes();
    peak_ = std::max(peak_, held);
    return held + tree_.mostGrowth() + open_.mostGrowth() + Bounds::MOST_GROWTH > limits_.maxMemory;
  }
  // Positions that cannot beat this are left out: the win in hand.
  std::uint64_t ceiling() const { return std::min(known_, winCost_); }

  const Terrain& terrain_;
  Bounds& bounds_;
  PushTree tree_;
  SearchLimits limits_;
  std::uint64_t known_;
  ChunkedHeap<Entry, Sooner> open_;
  std::size_t peak_ = 0;
  bool full_ = false;
  std::uint64_t leftOut_ = NO_COST;
  std::size_t weighed_ = 0;
  std::uint64_t winCost_ = NO_COST;
  std::uint32_t winFrom_ = NONE;
  int winCell_ = -1;
  Move winMove_ = Move::Up;
};

void ShortestSearch::reach(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from,
                           Move move) {
  ++weighed_;
  if (cost >= ceiling()) return;
  std::uint32_t index = tree_.find(slots);
  if (index != NONE && cost >= tree_.cost(index)) return;
  if (full_ || full()) {
    // Left out for want of memory: no win through it costs less than its
    // bound says. (The bound's maps for a new set of open Holes fit in the
    // room that full() leaves.)
    full_ = true;
    const std::uint64_t rest = bounds_.remaining(slots);
    if (rest != NO_COST) leftOut_ = std::min(leftOut_, cost + rest);
    return;
  }
  // Only a position new or reached more cheaply needs the bound.
  const std::uint64_t rest = bounds_.remaining(slots, ceiling() - cost);
  if (rest == NO_COST || cost + rest >= ceiling()) return;
  if (index == NONE) {
    bool added = false;
    index = tree_.insert(slots, added);
  }
  tree_.lower(index, cost, from, move);
  open_.push({cost + rest, index, static_cast<std::uint32_t>(movesOf(cost))});
}

Solution ShortestSearch::run() {
  Solution solution;
  solution.verdict = Verdict::GaveUp;
  reach(terrain_.start().data(), 0, NONE, Move::Up);
  Expansion expansion(terrain_);
  bool finished = true;
  while (!open_.empty()) {
    const Entry entry = open_.top();
    if (entry.estimate >= ceiling()) break;
    if (full_ || weighed_ > limits_.maxProofPushes) {
      finished = false;
      solution.fewestMoves = static_cast<int>(movesOf(std::min(entry.estimate, leftOut_)));
      break;
    }
    open_.pop();
    if (movesOf(tree_.cost(entry.index)) != entry.moves) continue;  // reached more cheaply since
    expansion.open(tree_, entry.index);
    weighed_ += expansion.cellsWalked() / WALK_OF_A_PUSH;
    for (const Walk::Reach& win : expansion.wins()) {
      if (expansion.costOf(win) >= ceiling()) continue;
      winCost_ = expansion.costOf(win);
      winFrom_ = entry.index;
      winCell_ = win.from;
      winMove_ = win.move;
    }
    for (const Walk::Reach& push : expansion.pushes())
      reach(expansion.after(push), expansion.costOf(push), entry.index, push.move);
  }
  if (finished && full_) {
    finished = false;
    solution.fewestMoves = static_cast<int>(movesOf(std::min(leftOut_, ceiling())));
  }
  full();
  solution.memoryUsed = peak_;
  solution.positionsExplored = tree_.size();
  if (finished) {
    solution.verdict = winFrom_ == NONE ? Verdict::NotWinnable : Verdict::Winnable;
    solution.fewestMoves = static_cast<int>(movesOf(ceiling()));
  }
  if (winFrom_ != NONE) {
    solution.moves = tree_.moves(winFrom_, winCell_, winMove_);
    solution.pushes = static_cast<int>(pushesOf(winCost_));
    solution.shortest = finished;
  }
  return solution;
}

}  // namespace

Solution findShortestSolution(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits,
                              std::uint64_t known) {
  ShortestSearch search(terrain, bounds, limits, known);
  return search.run();
}

}  // namespace guyworld::solver
