// The search that walks the Guy between pushes. Walking never changes the
// Rocks or the Holes and can always be walked back, so only the positions
// right after a push (and the start) need keeping; the walk from each one
// is made once, when it is expanded, and gives the cost of every push and
// win from it.
#include <algorithm>
#include <bit>
#include <deque>
#include <queue>

#include "solver/bounds.h"
#include "solver/neighbours.h"
#include "solver/position_store.h"
#include "solver/search.h"
#include "solver/terrain.h"
#include "solver/walk.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = PositionStore::NOT_FOUND;
// A position from which the bounds prove that no win is possible.
constexpr std::uint64_t LOST = NO_COST - 1;

// Best first over the positions after pushes, by the cost so far (moves,
// then pushes) plus a lower bound on the rest, which never overestimates, so
// the first win that no open position can beat is the shortest.
class PushSearch {
 public:
  PushSearch(const World& board, const SearchLimits& limits)
      : terrain_(board), bounds_(terrain_), store_(terrain_.width()), limits_(limits) {}
  Solution run();
  int guys() const { return terrain_.guys(); }

 private:
  void relax(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from, Move move);
  std::vector<Move> movesOfSolution();
  std::size_t bytes() const;

  Terrain terrain_;
  Bounds bounds_;
  PositionStore store_;
  SearchLimits limits_;
  // Per position, in blocks, so that growing never copies them all at once.
  std::deque<std::uint64_t> cost_;
  std::deque<std::uint32_t> parent_;
  std::deque<std::uint8_t> pushMove_;
  struct Entry {
    std::uint64_t estimate;  // the cost so far and the bound on the rest
    std::uint64_t cost;
    std::uint32_t index;
  };
  // The lowest estimate first; of equal ones, the one further on, which is
  // nearer to a win.
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.estimate != b.estimate ? a.estimate > b.estimate : a.cost < b.cost;
    }
  };
  std::priority_queue<Entry, std::vector<Entry>, Later> open_;
  std::size_t openCapacity_ = 0;
  std::uint64_t winCost_ = NO_COST;
  std::uint32_t winFrom_ = NONE;
  int winCell_ = -1;
  Move winMove_ = Move::Up;
};

std::size_t PushSearch::bytes() const {
  const std::size_t perPosition = sizeof(std::uint64_t) + sizeof(std::uint32_t) + 1;
  return store_.bytes() + bounds_.bytes() + cost_.size() * perPosition +
         openCapacity_ * sizeof(Entry);
}

void PushSearch::relax(const std::uint16_t* slots, std::uint64_t cost, std::uint32_t from,
                       Move move) {
  bool added = false;
  const std::uint32_t index = store_.insert(slots, added);
  if (added) {
    cost_.push_back(NO_COST);
    parent_.push_back(NONE);
    pushMove_.push_back(0);
  }
  if (cost_[index] == LOST || cost >= cost_[index]) return;
  const std::uint64_t rest = bounds_.remaining(slots);
  if (rest == NO_COST) {
    cost_[index] = LOST;
    return;
  }
  cost_[index] = cost;
  parent_[index] = from;
  pushMove_[index] = static_cast<std::uint8_t>(moveIndex(move));
  if (cost + rest >= winCost_) return;  // cannot beat the win in hand
  open_.push({cost + rest, cost, index});
  // A priority queue's vector doubles: count what it may hold.
  openCapacity_ = std::max(openCapacity_, std::bit_ceil(open_.size()));
}

Solution PushSearch::run() {
  Solution solution;
  relax(terrain_.start().data(), 0, NONE, Move::Up);
  Walk walk;
  std::vector<Walk::Reach> reaches;
  std::vector<std::uint16_t> next(static_cast<std::size_t>(terrain_.width()));
  while (!open_.empty()) {
    const Entry entry = open_.top();
    open_.pop();
    if (entry.estimate >= winCost_) break;
    if (entry.cost != cost_[entry.index]) continue;  // reached more cheaply since
    const std::uint16_t* slots = store_.at(entry.index);
    walk.from(terrain_, slots);
    auto costOf = [&](const Walk::Reach& reach) {
      return entry.cost + static_cast<std::uint64_t>(walk.distanceTo(reach.from) + 1) * ONE_MOVE;
    };
    walk.wins(terrain_, reaches);
    for (const Walk::Reach& win : reaches) {
      if (costOf(win) >= winCost_) continue;
      winCost_ = costOf(win);
      winFrom_ = entry.index;
      winCell_ = win.from;
      winMove_ = win.move;
    }
    walk.pushes(terrain_, slots, reaches);
    for (const Walk::Reach& push : reaches) {
      terrain_.push(slots, push.rockSlot, push.move, push.intoHole, next.data());
      relax(next.data(), costOf(push) + 1, entry.index, push.move);
    }
    solution.memoryUsed = std::max(solution.memoryUsed, bytes());
    if (solution.memoryUsed > limits_.maxMemory) {
      solution.verdict = Verdict::GaveUp;
      solution.positionsExplored = store_.size();
      return solution;
    }
  }
  solution.positionsExplored = store_.size();
  if (winFrom_ == NONE) return solution;
  solution.verdict = Verdict::Winnable;
  solution.moves = movesOfSolution();
  solution.pushes = static_cast<int>(pushesOf(winCost_));
  return solution;
}

std::vector<Move> PushSearch::movesOfSolution() {
  std::vector<std::uint32_t> chain;
  for (std::uint32_t at = winFrom_; at != NONE; at = parent_[at])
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
      walk.appendWayTo(winCell_, moves);
      moves.push_back(winMove_);
    }
  }
  return moves;
}

}  // namespace

const char* verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Winnable:
      return "winnable";
    case Verdict::NotWinnable:
      return "not winnable";
    case Verdict::NoGuy:
      return "no Guy";
    case Verdict::GaveUp:
      return "gave up";
  }
  return "?";
}

Solution solve(const World& board, const SearchLimits& limits) {
  PushSearch search(board, limits);
  if (search.guys() == 0) {
    Solution none;
    none.verdict = Verdict::NoGuy;
    return none;
  }
  if (search.guys() > 1) return solveStepByStep(board, limits);
  return search.run();
}

}  // namespace guyworld::solver
