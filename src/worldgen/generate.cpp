/*
 * Draws sketches from one random stream and returns the first that passes its grade's tests. A
 * refused sketch has already moved the stream on, so the order and number of draws decide every
 * later candidate.
 */
#include "worldgen/generate.h"

#include "solver/simulate.h"
#include "worldgen/grades.h"
#include "worldgen/random.h"
#include "worldgen/sketch.h"

namespace guyworld::worldgen {

int deadEndPermille(const solver::DeadEndReport& report) {
  if (report.positions == 0) return 0;
  // Multiplied first, as the division drops the remainder: 1 dead end in 3 positions gives 333.
  return static_cast<int>(report.deadEnds * 1000 / report.positions);
}

std::optional<GeneratedWorld> generateWorld(std::uint64_t seed, int grade) {
  const Grade& asked = gradeOf(grade);
  // Each grade its own sequence, so grades of one seed are not alike.
  Random random(seed ^ (static_cast<std::uint64_t>(grade) * std::uint64_t{0xD1B54A32D192ED03}));
  const solver::SearchLimits limits{CANDIDATE_MEMORY};
  for (int candidate = 1; candidate <= MAX_CANDIDATES; ++candidate) {
    const World board = sketchWorld(asked, random);
    const solver::Solution solution = solver::solve(board, limits);
    if (solution.verdict != solver::Verdict::Winnable) continue;
    const int effort = effortOf(static_cast<int>(solution.moves.size()), solution.pushes);
    if (effort < asked.effortFrom || effort >= asked.effortTo) continue;
    // A shortest solution that fills no Hole has gone round the gates.
    if (solver::replay(board, solution.moves).holesFilled < 1) continue;
    solver::DeadEndReport proof = solver::countDeadEnds(board, limits);
    if (proof.verdict != solver::Verdict::Winnable) continue;
    const int permille = deadEndPermille(proof);
    // The bounds are percents, so ten times as large here: for grade 1, 349 passes and 350 does
    // not.
    if (permille < asked.deadEndPercent * 10 || permille >= asked.deadEndPercentTo * 10) continue;
    return GeneratedWorld{board, std::move(proof), effort, candidate};
  }
  return std::nullopt;
}

}  // namespace guyworld::worldgen
