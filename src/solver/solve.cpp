// solve(): on a World with one Guy, some solution first, quickly, then the
// proof that it or another is the shortest, working under its cost.
#include <algorithm>

#include "solver/push_searches.h"

namespace guyworld::solver {
namespace {

std::uint64_t costOfSolution(const Solution& solution) {
  return solution.verdict == Verdict::Winnable
             ? costOf(solution.moves.size(), static_cast<std::uint64_t>(solution.pushes))
             : NO_COST;
}

// The answer so far, with a search's own answer taken in: its win when
// that is cheaper, what it held and stored, and its phase.
void takeIn(Solution& answer, const Solution& search, const char* name) {
  const char* outcome = search.verdict == Verdict::Winnable   ? "a win"
                        : search.verdict == Verdict::GaveUp   ? "stopped"
                        : answer.verdict == Verdict::Winnable ? "nothing shorter"
                                                              : "no win";
  answer.phases.push_back(
      {name, outcome, search.moves.size(), search.positionsExplored, search.memoryUsed});
  answer.memoryUsed = std::max(answer.memoryUsed, search.memoryUsed);
  answer.positionsExplored += search.positionsExplored;
  if (search.verdict == Verdict::Winnable && costOfSolution(search) < costOfSolution(answer)) {
    answer.verdict = Verdict::Winnable;
    answer.moves = search.moves;
    answer.pushes = search.pushes;
  }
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

Solution solve(const World& world, const SearchLimits& limits) {
  const Terrain terrain(world);
  Solution answer;
  if (terrain.guys() == 0) {
    answer.verdict = Verdict::NoGuy;
    return answer;
  }
  if (terrain.guys() > 1) return solveStepByStep(world, limits);
  Bounds bounds(terrain, limits.use.pairs);
  answer.verdict = Verdict::GaveUp;
  if (limits.use.quick) {
    // Sure to get somewhere: a solution, or "not winnable" once it has seen
    // every position that might win.
    const Solution some =
        findSomeSolution(terrain, bounds, limits, Guide::OpenHoles, NO_COST, ~std::size_t{0});
    takeIn(answer, some, "quick");
    if (some.verdict != Verdict::Winnable) {
      answer.verdict = some.verdict;
      return answer;
    }
    // Often much shorter, each fill the cheapest; a little work at most.
    takeIn(answer,
           findSomeSolution(terrain, bounds, limits, Guide::NextFill, costOfSolution(answer),
                            limits.maxProofPushes / 16),
           "quick by the next fill");
  }
  const Solution proof = findShortestSolution(terrain, bounds, limits, costOfSolution(answer));
  takeIn(answer, proof, "proof");
  if (proof.verdict == Verdict::NotWinnable && answer.verdict != Verdict::Winnable) {
    answer.verdict = Verdict::NotWinnable;
    return answer;
  }
  if (proof.verdict != Verdict::GaveUp) {
    // Nothing beats the best win in hand.
    answer.shortest = true;
    answer.fewestMoves = static_cast<int>(answer.moves.size());
    return answer;
  }
  if (!limits.use.quick && answer.verdict != Verdict::Winnable) {
    takeIn(answer,
           findSomeSolution(terrain, bounds, limits, Guide::OpenHoles, NO_COST, ~std::size_t{0}),
           "quick");
  }
  answer.shortest = false;
  answer.fewestMoves = proof.fewestMoves;
  return answer;
}

}  // namespace guyworld::solver
