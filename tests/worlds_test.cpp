// The Worlds as committed: each generated from its text layout in the
// editor's exact form, with plain Wall under Calibration's line; the two
// default Worlds closed, holding every tile kind, and puzzles that the solver
// proves winnable and measures. Each default World is then won through the
// whole game with the solver's moves (the pack's Worlds in world_pack_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "solver/layout.h"
#include "solver/report.h"
#include "solver/search.h"
#include "solver/simulate.h"
#include "support/game_harness.h"
#include "support/solved_games.h"
#include "world/grid.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_reading.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;
using solver::Verdict;
using testing::GameHarness;
using testing::TempFolder;

const fs::path SOURCE(GUYWORLD_SOURCE_DIR);

struct DefaultWorld {
  std::string name;
  const char* worldKey;  // the answer to the World prompt that loads it by default
};
const DefaultWorld DEFAULT_WORLDS[] = {{"M1-Norm", "1"}, {"M1-Hard", "2"}};

// The figures of the shortest solutions, as the solver finds them. A change
// of either World changes them; the limits below are the design's.
constexpr std::size_t WORLD1_MOVES = 121;
constexpr int WORLD1_PUSHES = 10;
constexpr std::size_t WORLD2_MOVES = 199;
constexpr int WORLD2_PUSHES = 45;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

fs::path worldFile(const DefaultWorld& world) {
  return SOURCE / "worlds" / (std::string(world.name) + ".dat");
}
fs::path layoutFile(const DefaultWorld& world) {
  return SOURCE / "worlds" / "layouts" / (std::string(world.name) + ".txt");
}

World committed(const DefaultWorld& world) {
  std::string error;
  const std::optional<WorldReading> reading = readWorldFile(worldFile(world).string(), &error);
  EXPECT_TRUE(reading) << world.name << ": " << error;
  return reading ? reading->world : World{};
}

// Every World in worlds/, by name; each must have its layout.
std::vector<DefaultWorld> shippedWorlds() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE / "worlds")) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<DefaultWorld> worlds;
  for (const std::string& name : names)
    worlds.push_back({name, "1"});
  return worlds;
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShippedWorlds, AreTheGeneratorsOutputOfTheirLayouts) {
  for (const DefaultWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.name);
    TempFolder folder;
    ASSERT_EQ(run(std::string(GUYWORLD_WORLDGEN_BINARY) + " '" + layoutFile(world).string() +
                  "' '" + (folder / "out.dat") + "' > /dev/null"),
              0);
    const std::string bytes = readBytes(worldFile(world));
    EXPECT_TRUE(folder.read("out.dat") == bytes)
        << world.name << ".dat differs from guyworld-worldgen's output for its layout";
    std::string error;
    const std::optional<World> layout = solver::parseLayout(readBytes(layoutFile(world)), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(worldFileBytes(*layout) == bytes);
  }
}

TEST(ShippedWorlds, AreInTheEditorsExactForm) {
  for (const DefaultWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.name);
    const std::string bytes = readBytes(worldFile(world));
    ASSERT_EQ(bytes.size(), 2320u * 5u);
    for (std::size_t line = 0; line < 2320; ++line) {
      const std::string text = bytes.substr(line * 5, 5);
      ASSERT_TRUE(text[0] == ' ' && text[1] >= '0' && text[1] <= '6' && text.substr(2) == " \r\n")
          << "line " << line + 1 << ": '" << text << "'";
    }
  }
}

TEST(ShippedWorlds, EachHasItsLayoutAndEveryLayoutItsWorld) {
  std::set<std::string> layouts, worlds;
  for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE / "worlds" / "layouts")) {
    if (entry.path().extension() == ".txt") layouts.insert(entry.path().stem().string());
  }
  for (const DefaultWorld& world : shippedWorlds())
    worlds.insert(world.name);
  EXPECT_EQ(layouts, worlds);
  EXPECT_TRUE(worlds.count("M1-Norm") && worlds.count("M1-Hard"));
}

TEST(ShippedWorlds, AreClosedByWallsWithOneGuy) {
  for (const DefaultWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.name);
    const solver::WorldSummary summary = solver::summarise(committed(world));
    EXPECT_EQ(summary.tiles[Guy], 1);
    EXPECT_GE(summary.tiles[Ending], 1);
    EXPECT_EQ(summary.otherValues, 0);
    EXPECT_TRUE(summary.closed);
  }
}

TEST(DefaultWorlds, HoldEveryTileKindOneGuyAndAClosedBorder) {
  for (const DefaultWorld& world : DEFAULT_WORLDS) {
    SCOPED_TRACE(world.name);
    const solver::WorldSummary summary = solver::summarise(committed(world));
    for (int kind = 0; kind < static_cast<int>(solver::TILE_KIND_COUNT); ++kind)
      EXPECT_GT(summary.tiles[static_cast<std::size_t>(kind)], 0) << "tile kind " << kind;
    EXPECT_EQ(summary.tiles[Guy], 1);
    EXPECT_GE(summary.tiles[Ending], 1);
    EXPECT_EQ(summary.otherValues, 0);
    EXPECT_TRUE(summary.closed);
  }
}

// Calibration's text line 12 is blanked from column 20 to 78 over the drawn
// World until moves redraw it: pixels 152 to 631 across, 176 to 191 down,
// which cut into the cells of rows 18 and 19 from column 15 on. The Worlds
// keep plain Wall there, so the blank hides nothing a player needs to see.
TEST(ShippedWorlds, KeepPlainWallUnderTheCalibrationLine) {
  for (const DefaultWorld& world : shippedWorlds()) {
    SCOPED_TRACE(world.name);
    const World board = committed(world);
    for (int row : {18, 19}) {
      for (int column = 15; column <= 60; ++column)
        EXPECT_EQ(board.at(column, row), Wall) << "column " << column << ", row " << row;
    }
  }
}

// Walls a Rock or a Hole in: the World then cannot be won when that Rock had
// to move or that Hole had to be filled.
int cellsThatMustChange(const World& board, int kind) {
  int needed = 0;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    if (board.cells[static_cast<std::size_t>(cell)] != kind) continue;
    World walled = board;
    walled.cells[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(Wall);
    if (solver::solve(walled).verdict == Verdict::NotWinnable) ++needed;
  }
  return needed;
}

TEST(WorldOne, IsAFairFirstPuzzle) {
  const World board = committed(DEFAULT_WORLDS[0]);
  const solver::Solution solution = solver::solve(board);
  ASSERT_EQ(solution.verdict, Verdict::Winnable);
  EXPECT_EQ(solution.moves.size(), WORLD1_MOVES);
  EXPECT_EQ(solution.pushes, WORLD1_PUSHES);
  EXPECT_GE(solution.moves.size(), 40u);

  const solver::Replay played = solver::replay(board, solution.moves);
  EXPECT_TRUE(played.end.won);
  EXPECT_GE(played.rocksPushed, 3);
  EXPECT_GE(played.holesFilled, 2);
  // Not only pushed in this solution: with any one of them walled in, no
  // solution is left.
  EXPECT_GE(cellsThatMustChange(board, Rock), 3);
  EXPECT_GE(cellsThatMustChange(board, Hole), 2);
}

TEST(WorldTwo, IsClearlyHarderWithDeadEndsToFallInto) {
  const solver::Solution first = solver::solve(committed(DEFAULT_WORLDS[0]));
  const World board = committed(DEFAULT_WORLDS[1]);
  const solver::DeadEndReport report = solver::countDeadEnds(board);
  ASSERT_EQ(report.verdict, Verdict::Winnable);
  EXPECT_EQ(report.solution.moves.size(), WORLD2_MOVES);
  EXPECT_EQ(report.solution.pushes, WORLD2_PUSHES);
  EXPECT_GE(report.solution.pushes, 3 * first.pushes);
  EXPECT_TRUE(solver::replay(board, report.solution.moves).end.won);

  // Most reachable positions are lost causes, and single careless pushes
  // lead into them, some right beside the shortest way.
  EXPECT_GT(report.deadEnds, 0u);
  EXPECT_GT(report.deadEnds, report.positions / 2);
  EXPECT_GT(report.trapMoves, 100u);
  EXPECT_GT(report.trapsOnSolution, 0u);
  EXPECT_EQ(report.positions, report.deadEnds + report.winnable);
}

TEST(DefaultWorlds, AreWonThroughTheWholeGameWithTheSolversMoves) {
  for (const DefaultWorld& world : DEFAULT_WORLDS) {
    SCOPED_TRACE(world.name);
    const solver::Solution solution = solver::solve(committed(world));
    ASSERT_EQ(solution.verdict, Verdict::Winnable);
    TempFolder folder;
    folder.write(std::string(world.name) + ".dat", readBytes(worldFile(world)));
    GameHarness game;
    // The World's number, Enter for its default name, then Calibration.
    game.host().key(world.worldKey).key(keys::ENTER);
    testing::expectWonAlong(game, solution.moves);
  }
}

TEST(SolveTool, PrintsTheSummaryFiguresAndTheSolution) {
  const DefaultWorld& world = DEFAULT_WORLDS[0];
  const std::string command =
      std::string(GUYWORLD_SOLVE_BINARY) + " '" + worldFile(world).string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  const solver::Solution solution = solver::solve(committed(world));
  EXPECT_NE(output.find(solver::reportText(solver::reportOn(readingOf(committed(world))))),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Moves: " + std::to_string(solution.moves.size()) +
                        ", pushes: " + std::to_string(solution.pushes) + ", positions explored: " +
                        std::to_string(solution.positionsExplored) + "\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Solution: " + movesText(solution.moves) + "\n"), std::string::npos)
      << output;
}

TEST(SolveTool, SaysNotWinnableWithStatusOne) {
  TempFolder folder;
  World board;
  for (int c = FIRST_COLUMN; c < GRID_COLUMNS; ++c) {
    for (int r = FIRST_ROW; r < GRID_ROWS; ++r)
      board.set(c, r, Wall);
  }
  board.set(10, 10, Guy);
  board.set(11, 10, Hole);
  board.set(12, 10, Ending);
  folder.write("trap.dat", worldFileBytes(board));
  const std::string command =
      "cd '" + folder.path().string() + "' && " + GUYWORLD_SOLVE_BINARY + " trap.dat > out.txt";
  EXPECT_EQ(run(command), 1);
  EXPECT_NE(folder.read("out.txt").find("\nSolution: none, not winnable\n"), std::string::npos)
      << folder.read("out.txt");
}

}  // namespace
}  // namespace guyworld
