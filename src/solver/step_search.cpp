/*
 * Searches a World one move at a time, breadth first, and counts its dead ends from the same
 * search. Search::run() stores positions in the order they are reached, with parent, move and
 * pushes in tables under the same index, so a layer is simply a range of indices.
 * solveStepByStep() stops after the first layer with a win and follows the parents back.
 * countDeadEndsStepByStep() lets the search run to the end, recording where each move leads, then
 * turns those records round and spreads "winnable" backwards from the wins.
 */
#include "solver/search.h"

#include <algorithm>
#include <limits>

#include "solver/chunked.h"
#include "solver/position_store.h"
#include "solver/state_space.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = PositionStore::NOT_FOUND;
// Codes of a move's outcome in the recorded successor table.
constexpr std::uint32_t LEADS_NOWHERE = NONE;
// The codes lie at the top of the 32-bit range, above the index of a stored position, so `code <
// count` alone tells a position from an outcome.
constexpr std::uint32_t LEADS_TO_DEATH = NONE - 1;
constexpr std::uint32_t LEADS_TO_WIN = NONE - 2;

// A breadth-first search, layer by layer. Within a layer every position keeps
// the fewest pushes of any shortest way to it: the layer before is complete
// when the layer is built, so those counts are final when it is expanded.
class Search {
 public:
  Search(const World& world, const SearchLimits& limits, bool recordAll)
      : space_(world), store_(space_.width()), limits_(limits), recordAll_(recordAll) {}

  Verdict run();
  std::size_t positions() const { return store_.size(); }
  const Chunked<std::uint32_t>& successors() const { return successors_; }
  Solution solution() const;
  std::size_t peak() const { return peak_; }
  std::size_t bytes() const {
    return store_.bytes() + parent_.bytes() + move_.bytes() + pushes_.bytes() + successors_.bytes();
  }
  // Whether one more position might take more than the budget.
  bool full() {
    const std::size_t held = bytes();
    peak_ = std::max(peak_, held);
    // Adding a position may open a new block in each table at once, so a whole block of each is
    // reckoned in, at its entry size in bytes.
    const std::size_t growth = store_.mostGrowth() + decltype(parent_)::BLOCK * 4 +
                               decltype(move_)::BLOCK + decltype(pushes_)::BLOCK * 2 +
                               decltype(successors_)::BLOCK * 4;
    return held + growth > limits_.maxMemory;
  }
  // The positions of the solution, from the start to the one before the win.
  std::vector<std::uint32_t> solutionPath() const;

 private:
  StateSpace space_;
  PositionStore store_;
  SearchLimits limits_;
  bool recordAll_;
  Chunked<std::uint32_t> parent_;
  Chunked<std::uint8_t> move_;
  Chunked<std::uint16_t> pushes_;
  Chunked<std::uint32_t> successors_;  // four a position, when recording all
  std::size_t peak_ = 0;
  // The position before the winning move. The win itself is not stored as a position.
  std::uint32_t winFrom_ = NONE;
  Move winMove_ = Move::Up;
};

Verdict Search::run() {
  if (space_.guys() == 0) return Verdict::NoGuy;
  bool added = false;
  store_.insert(space_.start().data(), added);
  parent_.push_back(NONE);
  move_.push_back(0);
  pushes_.push_back(0);
  std::vector<std::uint16_t> from(static_cast<std::size_t>(space_.width()));
  std::vector<std::uint16_t> next(from.size());
  // The layer being expanded is [layerStart, layerEnd). What is added meanwhile gets an index from
  // layerEnd on and forms the next layer.
  std::size_t layerStart = 0;
  std::size_t layerEnd = 1;
  while (layerStart < layerEnd) {
    std::uint32_t bestFrom = NONE;
    Move bestMove = Move::Up;
    for (std::size_t index = layerStart; index < layerEnd; ++index) {
      const auto at = static_cast<std::uint32_t>(index);
      std::copy_n(store_.at(at), from.size(), from.begin());
      for (Move move : MOVES) {
        bool pushed = false;
        const Next outcome = space_.apply(from.data(), move, next.data(), pushed);
        std::uint32_t code = LEADS_NOWHERE;
        if (outcome == Next::Win) {
          code = LEADS_TO_WIN;
          // All wins of this layer take equally many moves, so pushes decide, and on a tie the
          // first found stays. The winning step itself pushes nothing, so the count of the
          // position before it is the count of the whole solution.
          if (bestFrom == NONE || pushes_[at] < pushes_[bestFrom]) {
            bestFrom = at;
            bestMove = move;
          }
        } else if (outcome == Next::Death) {
          code = LEADS_TO_DEATH;
        } else if (outcome == Next::Position) {
          // Checked before the insertion, so the budget is not overrun first and noticed later.
          // When recording, this leaves the successor table cut short.
          if (full()) return Verdict::GaveUp;
          const int count = pushes_[at] + (pushed ? 1 : 0);
          const std::uint32_t target = store_.insert(next.data(), added);
          if (added) {
            parent_.push_back(at);
            move_.push_back(static_cast<std::uint8_t>(moveIndex(move)));
            pushes_.push_back(static_cast<std::uint16_t>(
                std::min(count, int{std::numeric_limits<std::uint16_t>::max()})));
          } else if (target >= layerEnd && count < pushes_[target]) {
            // The same position reached again in as many moves but with fewer pushes. If it was
            // stored with 3 pushes and a parent with 1 push reaches it by pushing, the count
            // becomes 2 and that parent takes over. Targets below layerEnd were reached in fewer
            // or equal moves than this way takes and keep their parent.
            parent_[target] = at;
            move_[target] = static_cast<std::uint8_t>(moveIndex(move));
            pushes_[target] = static_cast<std::uint16_t>(count);
          }
          code = target;
        }
        // Positions are expanded in index order, one code a move, so those of position i stand at
        // 4 * i to 4 * i + 3.
        if (recordAll_) successors_.push_back(code);
      }
    }
    // Decided only after the whole layer, as a later position in it may win with fewer pushes.
    // When recording, the search goes on, and wins from deeper layers must not replace this one.
    if (bestFrom != NONE && winFrom_ == NONE) {
      winFrom_ = bestFrom;
      winMove_ = bestMove;
      if (!recordAll_) return Verdict::Winnable;
    }
    layerStart = layerEnd;
    layerEnd = store_.size();
  }
  return winFrom_ == NONE ? Verdict::NotWinnable : Verdict::Winnable;
}

std::vector<std::uint32_t> Search::solutionPath() const {
  std::vector<std::uint32_t> path;
  // The start has NONE as its parent, which ends the walk; without a win the path is empty.
  for (std::uint32_t at = winFrom_; at != NONE; at = parent_[at])
    path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

Solution Search::solution() const {
  Solution solution;
  solution.positionsExplored = store_.size();
  solution.memoryUsed = std::max(peak_, bytes());
  if (winFrom_ == NONE) return solution;
  solution.verdict = Verdict::Winnable;
  const std::vector<std::uint32_t> path = solutionPath();
  // move_ holds the move that led into a position, so the start's entry, a mere filler, is
  // skipped.
  for (std::size_t i = 1; i < path.size(); ++i)
    solution.moves.push_back(static_cast<Move>(move_[path[i]]));
  solution.moves.push_back(winMove_);
  solution.pushes = pushes_[winFrom_];
  return solution;
}

}  // namespace

Solution solveStepByStep(const World& board, const SearchLimits& limits) {
  Search search(board, limits, false);
  const Verdict verdict = search.run();
  Solution solution = search.solution();
  // solution() knows only whether a win was found; the reason for having none comes from run().
  if (verdict != Verdict::Winnable) solution.verdict = verdict;
  return solution;
}

DeadEndReport countDeadEndsStepByStep(const World& board, const SearchLimits& limits) {
  Search search(board, limits, true);
  DeadEndReport report;
  report.verdict = search.run();
  report.solution = search.solution();
  if (report.verdict != Verdict::Winnable) report.solution.verdict = report.verdict;
  // After giving up, the successor table is incomplete and could make winnable positions look
  // dead, so the counts stay zero.
  if (report.verdict == Verdict::GaveUp || report.verdict == Verdict::NoGuy) return report;

  const Chunked<std::uint32_t>& successors = search.successors();
  const std::size_t count = search.positions();
  report.positions = count;
  // Winnable positions spread backwards from the ones next to an Ending.
  std::vector<std::uint32_t> firstPredecessor(count + 1, 0);
  for (std::size_t i = 0; i < successors.size(); ++i) {
    // Counted one place up, so that the sums below turn entry i into the start of i's
    // predecessors: counts of 2, 0 and 3 become 0, 2, 2, 5.
    if (successors[i] < count) ++firstPredecessor[successors[i] + 1];
  }
  for (std::size_t i = 0; i < count; ++i)
    firstPredecessor[i + 1] += firstPredecessor[i];
  std::vector<std::uint32_t> predecessors(firstPredecessor[count]);
  // The next free place in each position's range; firstPredecessor itself has to stay intact for
  // the walk backwards.
  std::vector<std::uint32_t> fill(firstPredecessor.begin(), firstPredecessor.end() - 1);
  for (std::size_t i = 0; i < successors.size(); ++i) {
    const std::uint32_t code = successors[i];
    if (code < count) predecessors[fill[code]++] = static_cast<std::uint32_t>(i / 4);
  }
  std::vector<std::uint8_t> winnable(count, 0);
  std::vector<std::uint32_t> open;
  for (std::size_t i = 0; i < successors.size(); ++i) {
    const auto at = static_cast<std::uint32_t>(i / 4);
    // The mark is set on entering the list, so a position with two winning moves is listed once.
    if (successors[i] == LEADS_TO_WIN && !winnable[at]) {
      winnable[at] = 1;
      open.push_back(at);
    }
  }
  while (!open.empty()) {
    const std::uint32_t at = open.back();
    open.pop_back();
    for (std::uint32_t p = firstPredecessor[at]; p < firstPredecessor[at + 1]; ++p) {
      const std::uint32_t before = predecessors[p];
      // The mark also ends loops, as when the Guy steps to and fro, and absorbs predecessors
      // listed twice.
      if (!winnable[before]) {
        winnable[before] = 1;
        open.push_back(before);
      }
    }
  }
  auto leadsIntoDeadEnd = [&](std::uint32_t at) {
    int traps = 0;
    for (std::size_t d = 0; d < 4; ++d) {
      // Moves that kill or do nothing have codes beyond `count` and are no traps.
      const std::uint32_t code = successors[static_cast<std::size_t>(at) * 4 + d];
      if (code < count && !winnable[code]) ++traps;
    }
    return traps;
  };
  for (std::uint32_t at = 0; at < count; ++at) {
    if (winnable[at]) {
      ++report.winnable;
      report.trapMoves += static_cast<std::size_t>(leadsIntoDeadEnd(at));
    }
  }
  report.deadEnds = count - report.winnable;
  // The path is empty when nothing wins, which leaves this count at zero.
  for (std::uint32_t at : search.solutionPath()) {
    if (leadsIntoDeadEnd(at) > 0) ++report.trapsOnSolution;
  }
  return report;
}

}  // namespace guyworld::solver
