// The searches that walk the Guy between pushes. Walking never changes the
// Rocks or the Holes and can always be walked back, so only the positions
// right after a push (and the start) need keeping; the walks between them are
// breadth-first searches over the Floor the Guy can reach.
#include <algorithm>
#include <queue>

#include "solver/search.h"
#include "solver/state_space.h"
#include "solver/walk.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = StateSpace::NOT_FOUND;
// A cost is moves and pushes in one number, moves first.
constexpr int PUSH_BITS = 24;
constexpr std::uint64_t ONE_MOVE = std::uint64_t{1} << PUSH_BITS;
constexpr std::uint64_t NO_COST = ~std::uint64_t{0};

// Cheapest first over the positions after pushes (Dijkstra's method), the
// cost being moves, then pushes.
class PushSearch {
 public:
  PushSearch(const Board& board, const SearchLimits& limits) : space_(board), limits_(limits) {}
  Solution run();
  int guys() const { return space_.guys(); }

 private:
  void relax(const std::uint64_t* words, std::uint64_t cost, std::uint32_t from, Move move);
  std::vector<Move> movesOfSolution();

  StateSpace space_;
  SearchLimits limits_;
  std::vector<std::uint64_t> cost_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::uint8_t> pushMove_;
  using Entry = std::pair<std::uint64_t, std::uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
  std::uint64_t winCost_ = NO_COST;
  std::uint32_t winFrom_ = NONE;
  int winCell_ = -1;
  Move winMove_ = Move::Up;
};

void PushSearch::relax(const std::uint64_t* words, std::uint64_t cost, std::uint32_t from,
                       Move move) {
  bool added = false;
  const std::uint32_t index = space_.insert(words, added);
  if (added) {
    cost_.push_back(NO_COST);
    parent_.push_back(NONE);
    pushMove_.push_back(0);
  }
  if (cost >= cost_[index]) return;
  cost_[index] = cost;
  parent_[index] = from;
  pushMove_[index] = static_cast<std::uint8_t>(moveIndex(move));
  open_.push({cost, index});
}

Solution PushSearch::run() {
  Solution solution;
  relax(space_.start().data(), 0, NONE, Move::Up);
  Walk walk;
  std::vector<Walk::Reach> reaches;
  std::vector<std::uint64_t> next(static_cast<std::size_t>(space_.words()));
  while (!open_.empty()) {
    const auto [cost, at] = open_.top();
    open_.pop();
    if (cost >= winCost_) break;
    if (cost != cost_[at]) continue;  // reached more cheaply since
    walk.from(space_, space_.position(at));
    auto costOf = [&](const Walk::Reach& reach) {
      return cost + static_cast<std::uint64_t>(walk.distanceTo(reach.from) + 1) * ONE_MOVE;
    };
    walk.wins(space_, reaches);
    for (const Walk::Reach& win : reaches) {
      if (costOf(win) >= winCost_) continue;
      winCost_ = costOf(win);
      winFrom_ = at;
      winCell_ = win.from;
      winMove_ = win.move;
    }
    walk.pushes(reaches);
    for (const Walk::Reach& push : reaches) {
      space_.push(space_.position(at), stepCell(push.from, push.move), push.move, push.intoHole,
                  next.data());
      relax(next.data(), costOf(push) + 1, at, push.move);
    }
    if (space_.size() > limits_.maxPositions) {
      solution.verdict = Verdict::GaveUp;
      solution.positionsExplored = space_.size();
      return solution;
    }
  }
  solution.positionsExplored = space_.size();
  if (winFrom_ == NONE) return solution;
  solution.verdict = Verdict::Winnable;
  solution.moves = movesOfSolution();
  solution.pushes = static_cast<int>(winCost_ & (ONE_MOVE - 1));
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
    walk.from(space_, space_.position(chain[i]));
    if (i + 1 < chain.size()) {
      // The Guy stands where the pushed Rock stood; he pushed from one step back.
      const Move move = static_cast<Move>(pushMove_[chain[i + 1]]);
      const int pushedFrom =
          stepCell(space_.activeGuy(space_.position(chain[i + 1])), opposite(move));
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

Solution solve(const Board& board, const SearchLimits& limits) {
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
