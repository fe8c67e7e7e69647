// guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-positions N]
//
// Proves a World winnable: prints its summary and either "not winnable" or
// the shortest solution (fewest moves, then fewest pushes) as a line of
// U, D, L, R. FILE is a World file or, when it ends in ".txt", a text layout.
// --dead-ends also walks every reachable position and counts those from which
// no win is possible. --step-by-step keeps a position for every move instead
// of walking between pushes: slower, the reference the fast search is checked
// against. Exit status: 0 winnable, 1 not, 2 the search could not
// answer or the file could not be read.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "solver/board.h"
#include "solver/layout.h"
#include "solver/search.h"

namespace {

using namespace guyworld::solver;

int usage() {
  std::cerr << "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-positions N]\n";
  return 2;
}

std::optional<Board> load(const std::string& path, std::string& error) {
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".txt") != 0)
    return readWorldFile(path, &error);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return parseLayout(text, &error);
}

void printSolution(const Solution& solution, double seconds) {
  std::cout << "Positions explored: " << solution.positionsExplored << " in " << seconds << " s\n";
  if (solution.verdict != Verdict::Winnable) {
    std::cout << verdictName(solution.verdict) << "\n";
    return;
  }
  std::cout << "Moves: " << solution.moves.size() << "\n"
            << "Pushes: " << solution.pushes << "\n"
            << "Solution: " << movesText(solution.moves) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool deadEnds = false;
  bool stepByStep = false;
  SearchLimits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--dead-ends") {
      deadEnds = true;
    } else if (argument == "--step-by-step") {
      stepByStep = true;
    } else if (argument == "--max-positions" && i + 1 < argc) {
      limits.maxPositions = std::strtoull(argv[++i], nullptr, 10);
    } else if (path.empty() && !argument.starts_with("--")) {
      path = argument;
    } else {
      return usage();
    }
  }
  if (path.empty()) return usage();

  std::string error;
  const std::optional<Board> board = load(path, error);
  if (!board) {
    std::cerr << "guyworld-solve: " << error << "\n";
    return 2;
  }
  std::cout << "World: " << path << "\n" << describe(summarise(*board)) << "\n";

  const auto started = std::chrono::steady_clock::now();
  Solution solution;
  if (deadEnds) {
    const DeadEndReport report =
        stepByStep ? countDeadEndsStepByStep(*board, limits) : countDeadEnds(*board, limits);
    solution = report.solution;
    if (report.verdict != Verdict::GaveUp && report.verdict != Verdict::NoGuy) {
      std::cout << "Reachable positions: " << report.positions;
      if (report.areas) std::cout << " in " << report.areas << " areas";
      std::cout << "\n"
                << "Dead ends: " << report.deadEnds << " (winnable " << report.winnable << ")\n"
                << "Trap moves: " << report.trapMoves
                << ", positions on the solution with a trap: " << report.trapsOnSolution << "\n";
    }
  } else {
    solution = stepByStep ? solveStepByStep(*board, limits) : solve(*board, limits);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  printSolution(solution, seconds);
  switch (solution.verdict) {
    case Verdict::Winnable:
      return 0;
    case Verdict::NotWinnable:
      return 1;
    default:
      return 2;
  }
}
