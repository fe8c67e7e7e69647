// The quick searches for some solution. They head for a win fill by fill:
// first the positions with fewer Holes left to fill on the way to an Ending,
// and among those the cheapest by the cost so far and the moves to the next
// fill. Their wins are the ceiling that the proof of the shortest then works
// under, so a better one saves the proof work.
#include <algorithm>
#include <bit>

#include "solver/push_searches.h"
#include "solver/push_tree.h"
#include "solver/walk.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = PushTree::NONE;

struct Entry {
  std::uint64_t priority;
  std::uint32_t index;
  std::uint32_t moves;  // of the cost so far
};
struct Sooner {
  bool operator()(const Entry& a, const Entry& b) const {
    return a.priority != b.priority ? a.priority < b.priority : a.moves > b.moves;
  }
};

class SomeSearch {
 public:
  SomeSearch(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits, Guide guide,
             std::uint64_t known, std::size_t pushes)
      : terrain_(terrain),
        bounds_(bounds),
        tree_(terrain),
        limits_(limits),
        guide_(guide),
        known_(known),
        maxPushes_(pushes) {}
  Solution run();

 private:
  void reach(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from, Move move);
  int openHoles(const std::uint16_t* slots) const;
  std::size_t bytes() const { return tree_.bytes() + bounds_.bytes() + open_.bytes(); }
  // Whether weighing one more position might take more than the budget:
  // the position stored, its entry in the open list, the bound's maps.
  bool full() {
    const std::size_t held = bytes();
    peak_ = std::max(peak_, held);
    return held + tree_.mostGrowth() + open_.mostGrowth() + Bounds::MOST_GROWTH > limits_.maxMemory;
  }

  const Terrain& terrain_;
  Bounds& bounds_;
  PushTree tree_;
  SearchLimits limits_;
  Guide guide_;
  std::uint64_t known_;
  std::size_t maxPushes_;
  std::size_t weighed_ = 0;
  ChunkedHeap<Entry, Sooner> open_;
  std::size_t peak_ = 0;
  bool full_ = false;
};

int SomeSearch::openHoles(const std::uint16_t* slots) const {
  int open = 0;
  for (int slot = 0; slot < terrain_.holeSlots(); ++slot)
    open += std::popcount(slots[1 + terrain_.rockSlots() + slot]);
  return open;
}

void SomeSearch::reach(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from,
                       Move move) {
  ++weighed_;
  if (cost >= known_) return;
  std::uint32_t index = tree_.find(slots);
  if (index != NONE && cost >= tree_.cost(index)) return;
  if (full_ || full()) {
    full_ = true;
    return;
  }
  const std::uint64_t rest = bounds_.remaining(slots, known_ - cost);
  // A position whose bound cannot beat the win in hand leads to no better one.
  if (rest == NO_COST || cost + rest >= known_) return;
  const int needed = bounds_.needed();
  const std::uint64_t next = needed == 0 ? movesOf(rest) : bounds_.nextFill(slots);
  if (index == NONE) {
    bool added = false;
    index = tree_.insert(slots, added);
  }
  tree_.lower(index, cost, from, move);
  // Fewer Holes on the way first; then, when so guided, fewer open Holes at
  // all, since a Hole off the way may still have to be filled to stand on.
  std::uint64_t priority = static_cast<std::uint64_t>(needed) << 56;
  if (guide_ == Guide::OpenHoles) priority += static_cast<std::uint64_t>(openHoles(slots)) << 48;
  priority += next == NO_COST ? std::uint64_t{1} << 47 : cost + next * ONE_MOVE;
  open_.push({priority, index, static_cast<std::uint32_t>(movesOf(cost))});
}

Solution SomeSearch::run() {
  Solution solution;
  // The start is kept even where nothing can be won from it: it was reached.
  bool added = false;
  tree_.insert(terrain_.start().data(), added);
  reach(terrain_.start().data(), 0, NONE, Move::Up);
  Expansion expansion(terrain_);
  while (!open_.empty()) {
    if (full_ || weighed_ > maxPushes_) {
      solution.verdict = Verdict::GaveUp;
      break;
    }
    const Entry entry = open_.top();
    open_.pop();
    if (movesOf(tree_.cost(entry.index)) != entry.moves) continue;  // reached more cheaply since
    expansion.open(tree_, entry.index);
    weighed_ += expansion.cellsWalked() / WALK_OF_A_PUSH;
    if (!expansion.wins().empty()) {
      const Walk::Reach& win = *std::min_element(expansion.wins().begin(), expansion.wins().end(),
                                                 [&](const Walk::Reach& a, const Walk::Reach& b) {
                                                   return expansion.costOf(a) < expansion.costOf(b);
                                                 });
      if (expansion.costOf(win) < known_) {
        solution.verdict = Verdict::Winnable;
        solution.shortest = false;
        solution.moves = tree_.moves(entry.index, win.from, win.move);
        solution.pushes = static_cast<int>(pushesOf(expansion.costOf(win)));
        break;
      }
    }
    for (const Walk::Reach& push : expansion.pushes())
      reach(expansion.after(push), expansion.costOf(push), entry.index, push.move);
  }
  // Positions left out for want of memory may have led to a win.
  if (full_ && solution.verdict != Verdict::Winnable) solution.verdict = Verdict::GaveUp;
  full();
  solution.memoryUsed = peak_;
  solution.positionsExplored = tree_.size();
  return solution;
}

}  // namespace

Solution findSomeSolution(const Terrain& terrain, Bounds& bounds, const SearchLimits& limits,
                          Guide guide, std::uint64_t known, std::size_t pushes) {
  SomeSearch search(terrain, bounds, limits, guide, known, pushes);
  return search.run();
}

}  // namespace guyworld::solver
