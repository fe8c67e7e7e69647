// guyworld_reference_check [--max-positions N] WORLD...: each World (a World
// file, or a text layout ending in .txt) solved by the solver and by the
// tests' plain breadth-first search (support/reference_search.h), where that
// search finishes within N positions (1000000 unless given); one line each,
// and status 1 when an answer differs. For scripts/bench-solver.sh: the
// suite's own tests hold the solver to the plain search on small Worlds.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "solver/layout.h"
#include "solver/search.h"
#include "support/reference_search.h"
#include "world/world_reading.h"

namespace {

using namespace guyworld;

std::optional<World> load(const std::string& path) {
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".txt") != 0) {
    const std::optional<WorldReading> reading = readWorldFile(path);
    if (!reading) return std::nullopt;
    return reading->world;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return solver::parseLayout(text);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t maxPositions = 1'000'000;
  int differ = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--max-positions" && i + 1 < argc) {
      maxPositions = std::stoul(argv[++i]);
      continue;
    }
    const std::optional<World> world = load(argument);
    if (!world) {
      std::cout << argument << ": cannot be read\n";
      ++differ;
      continue;
    }
    const std::optional<testing::ReferenceAnswer> reference =
        testing::tryReferenceSearch(*world, maxPositions);
    if (!reference) {
      std::cout << argument << ": beyond " << maxPositions << " positions\n";
      continue;
    }
    const solver::Solution solution = solver::solve(*world);
    const bool won = solution.verdict == solver::Verdict::Winnable;
    const bool same = won == reference->winnable &&
                      (!won || (static_cast<int>(solution.moves.size()) == reference->moves &&
                                solution.pushes == reference->pushes));
    std::cout << argument << ": " << (same ? "agrees" : "differs") << " (" << reference->positions
              << " positions; plain search "
              << (reference->winnable ? std::to_string(reference->moves) + " moves, " +
                                            std::to_string(reference->pushes) + " pushes"
                                      : std::string("not winnable"))
              << "; solver "
              << (won ? std::to_string(solution.moves.size()) + " moves, " +
                            std::to_string(solution.pushes) + " pushes" +
                            (solution.shortest ? "" : ", not proved shortest")
                      : std::string(solver::verdictName(solution.verdict)))
              << ")\n";
    if (!same) ++differ;
  }
  return differ == 0 ? 0 : 1;
}
