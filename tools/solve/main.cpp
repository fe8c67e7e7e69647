// guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]
//                      [--recording RECORDING]
// guyworld-solve --help | --version
//
// Tells what a World holds and whether it can be won: the count of each tile
// kind, the values that are no tile kind, the Guys and the one the game
// locates, which sides of the playfield are closed by Walls, then "not
// winnable" or the shortest solution (fewest moves, then fewest pushes) as a
// line of U, D, L, R. FILE is a World file, read value by value by the game's
// own reader, or, when it ends in ".txt", a text layout.
// --dead-ends also walks every reachable position and counts those from which
// no win is possible. --step-by-step keeps a position for every move instead
// of walking between pushes: slower, the reference the fast search is checked
// against. --max-memory bounds what the search may hold (1G unless given;
// K, M and G are binary multiples, a plain number is bytes); a search that
// reaches it gives up and says so. --recording writes the solution as a
// recording of the game from the World prompt, for `guyworld --replay` in
// the World file's folder. A solution the search could not prove the
// shortest within --max-proof-pushes (pushes weighed, a few seconds' work
// by default) says so on a line of its own; --without leaves out one of
// the search's techniques, to measure what it buys, and --phases tells what
// each of the searches found. Exit status: 0 winnable, 1 not, 2 the
// search could not answer, the file could not be read (the game's own error
// is the message) or the command line was wrong.
#include <iostream>
#include <string>

#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "solve/recording.h"
#include "solver/layout.h"
#include "solver/report.h"
#include "solver/search.h"
#include "world/text_files.h"
#include "world/world.h"
#include "world/world_reading.h"

namespace {

using namespace guyworld;
using namespace guyworld::solver;

constexpr const char* USAGE =
    "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
    "                      [--recording RECORDING]\n";
constexpr const char* HELP =
    "       guyworld-solve --help | --version\n"
    "Tells what the World in FILE (a World file, or a text layout ending in .txt)\n"
    "holds and finds its shortest solution as a line of U, D, L, R.\n"
    "  --dead-ends        also count the reachable positions that cannot be won\n"
    "  --step-by-step     search move by move (slower; the reference)\n"
    "  --max-memory SIZE  give up beyond SIZE bytes (K, M, G; default 1G)\n"
    "  --recording RECORDING  write the solution as a recording from the World\n"
    "                     prompt, for guyworld --replay RECORDING in FILE's folder\n"
    "  --max-proof-pushes N  weigh at most N pushes proving the shortest, then\n"
    "                     answer the best solution found (default 4000000)\n"
    "  --without NAME     leave out pairs, quick or deeper, to measure what it buys\n"
    "  --phases           also tell what each search found\n"
    "Exit status: 0 winnable, 1 not, 2 no answer or a wrong command line.\n";

// A layout is 40 lines of 58 cells; a file far larger is none.
constexpr std::uint64_t LARGEST_LAYOUT = std::uint64_t{1} << 20;

int usage() {
  std::cerr << USAGE;
  return 2;
}

std::optional<WorldReading> load(const std::string& path, std::string& error) {
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".txt") != 0)
    return readWorldFile(path, &error);
  const guyworld::WholeFile file =
      guyworld::readRegularFile(guyworld::currentFolderFiles(), path, LARGEST_LAYOUT);
  if (!file.ok()) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const std::optional<World> board = parseLayout(file.bytes, &error);
  if (!board) return std::nullopt;
  return readingOf(*board);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool deadEnds = false;
  bool stepByStep = false;
  std::string recording;
  bool phases = false;
  SearchLimits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::cout << USAGE << HELP;
      return 0;
    } else if (argument == "--version") {
      std::cout << "guyworld-solve " << GUYWORLD_VERSION << "\n";
      return 0;
    } else if (argument == "--dead-ends") {
      deadEnds = true;
    } else if (argument == "--step-by-step") {
      stepByStep = true;
    } else if (argument == "--max-memory" && i + 1 < argc) {
      const std::optional<std::size_t> budget = parseMemory(argv[++i]);
      if (!budget) return usage();
      limits.maxMemory = *budget;
    } else if (argument == "--max-proof-pushes" && i + 1 < argc) {
      const std::optional<std::size_t> pushes = parseCount(argv[++i]);
      if (!pushes) return usage();
      limits.maxProofPushes = *pushes;
    } else if (argument == "--without" && i + 1 < argc) {
      const std::string name = argv[++i];
      if (name == "pairs") {
        limits.use.pairs = false;
      } else if (name == "quick") {
        limits.use.quick = false;
      } else if (name == "deeper") {
        limits.use.deeper = false;
      } else {
        return usage();
      }
    } else if (argument == "--phases") {
      phases = true;
    } else if (argument == "--recording" && i + 1 < argc) {
      recording = argv[++i];
    } else if (path.empty() && !argument.starts_with("-")) {
      path = argument;
    } else {
      return usage();
    }
  }
  if (path.empty()) return usage();
  // The World is read by the game's own reader, in the folder the tool is in.
  guyworld::useGameFiles(guyworld::currentFolderFiles());

  std::string error;
  const std::optional<WorldReading> reading = load(path, error);
  if (!reading) {
    std::cerr << "guyworld-solve: " << path << ": " << error << "\n";
    return 2;
  }
  const World& board = reading->world;
  std::cout << "World: " << path << "\n" << reportText(reportOn(*reading));

  Solution solution;
  if (deadEnds) {
    const DeadEndReport report =
        stepByStep ? countDeadEndsStepByStep(board, limits) : countDeadEnds(board, limits);
    solution = report.solution;
    std::cout << deadEndText(report);
  } else {
    solution = stepByStep ? solveStepByStep(board, limits) : solve(board, limits);
  }
  if (phases) std::cout << phasesText(solution);
  std::cout << solutionText(solution, limits);
  if (!recording.empty() && solution.verdict == Verdict::Winnable) {
    if (!writeSolutionRecording(path, solution.moves, recording, error)) {
      std::cerr << "guyworld-solve: " << recording << ": " << error << "\n";
      return 2;
    }
    std::cout << "Recording: " << recording << "\n";
  }
  switch (solution.verdict) {
    case Verdict::Winnable:
      return 0;
    case Verdict::NotWinnable:
    case Verdict::NoGuy:
      return 1;
    default:
      return 2;
  }
}
