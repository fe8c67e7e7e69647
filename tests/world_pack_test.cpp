// The World pack: ten Worlds beside the two defaults, each on its own idea,
// graded from gentle to hard. The solver proves each winnable and measures
// it: the fewest moves and pushes, the Holes its solution fills and the
// share of the reachable positions from which no win is left. Each is then
// won through the whole game, loaded by its name typed at the file prompt.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "solver/search.h"
#include "solver/simulate.h"
#include "support/game_harness.h"
#include "support/solved_games.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_reading.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;
using solver::Verdict;
using testing::GameHarness;
using testing::TempFolder;

struct PackWorld {
  const char* name;
  int moves;
  int pushes;
  int fills;           // Holes the shortest solution fills
  int deadEndPercent;  // of the reachable positions, rounded
};

// In the order of play. A change of a World changes its figures.
const PackWorld PACK[] = {
    {"Doorstep", 7, 2, 1, 65},    // one Rock into the Hole in the doorway
    {"Choice", 9, 4, 1, 45},      // two Holes, one Rock near: fill the one that leads on
    {"Sidestep", 13, 4, 1, 40},   // a Rock parked in a niche to clear the corridor
    {"Keyhole", 17, 6, 1, 23},    // the only way on is a Hole in a wall of Black
    {"Detour", 26, 2, 1, 34},     // Black walls off the straight way to the Ending
    {"Corners", 21, 10, 2, 27},   // an open room whose corners keep any Rock pushed in
    {"Pillars", 27, 16, 1, 38},   // a Rock steered between pillars to the shaft
    {"Corridor", 29, 24, 1, 12},  // a long push corridor with a turn at its end
    {"InOrder", 43, 21, 3, 70},   // three Holes in a row, filled from the nearest on
    {"Vault", 50, 26, 4, 65},     // three chambers and a shaft, four Holes to fill
};

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

fs::path worldFile(const char* name) {
  return fs::path(GUYWORLD_SOURCE_DIR) / "worlds" / (std::string(name) + ".dat");
}

World committed(const char* name) {
  std::string error;
  const std::optional<WorldReading> reading = readWorldFile(worldFile(name).string(), &error);
  EXPECT_TRUE(reading) << name << ": " << error;
  return reading ? reading->world : World{};
}

// Moves and pushes weighed together: what a player must do at the least.
int effort(const PackWorld& world) {
  return world.moves + 2 * world.pushes;
}

TEST(WorldPack, HoldsTenWorldsWithNamesTheFilePromptTakes) {
  std::set<std::string> names;
  for (const PackWorld& world : PACK) {
    EXPECT_LE(std::string(world.name).size(), 8u) << world.name;
    EXPECT_TRUE(fs::exists(worldFile(world.name))) << world.name;
    names.insert(world.name);
  }
  EXPECT_EQ(names.size(), 10u);
  EXPECT_FALSE(names.count("M1-Norm") || names.count("M1-Hard"));
}

TEST(WorldPack, EachIsWinnableWithTheDifficultyItIsGraded) {
  for (const PackWorld& world : PACK) {
    SCOPED_TRACE(world.name);
    const World board = committed(world.name);
    const solver::DeadEndReport report = solver::countDeadEnds(board);
    ASSERT_EQ(report.verdict, Verdict::Winnable);
    EXPECT_EQ(static_cast<int>(report.solution.moves.size()), world.moves);
    EXPECT_EQ(report.solution.pushes, world.pushes);
    const solver::Replay played = solver::replay(board, report.solution.moves);
    EXPECT_TRUE(played.end.won);
    EXPECT_EQ(played.holesFilled, world.fills);
    ASSERT_GT(report.positions, 0u);
    EXPECT_EQ(report.positions, report.deadEnds + report.winnable);
    const double share =
        100.0 * static_cast<double>(report.deadEnds) / static_cast<double>(report.positions);
    EXPECT_EQ(static_cast<int>(std::lround(share)), world.deadEndPercent);
    // Every World has careless pushes to make: there are dead ends to reach.
    EXPECT_GT(report.trapMoves, 0u);
  }
}

TEST(WorldPack, GetsHarderFromWorldToWorld) {
  for (std::size_t i = 1; i < std::size(PACK); ++i)
    EXPECT_GT(effort(PACK[i]), effort(PACK[i - 1]))
        << PACK[i].name << " after " << PACK[i - 1].name;
  // The last Worlds have more positions lost than won.
  for (std::size_t i = std::size(PACK) - 2; i < std::size(PACK); ++i)
    EXPECT_GT(PACK[i].deadEndPercent, 50) << PACK[i].name;
}

TEST(WorldPack, EachIsWonThroughTheWholeGameLoadedByItsName) {
  for (const PackWorld& world : PACK) {
    SCOPED_TRACE(world.name);
    const solver::Solution solution = solver::solve(committed(world.name));
    ASSERT_EQ(solution.verdict, Verdict::Winnable);
    TempFolder folder;
    folder.write(std::string(world.name) + ".dat", readBytes(worldFile(world.name)));
    GameHarness game;
    game.host().key("1").type(world.name).key(keys::ENTER);
    testing::expectWonAlong(game, solution.moves);
    // The player's World is read, not written.
    EXPECT_EQ(folder.read(std::string(world.name) + ".dat"), readBytes(worldFile(world.name)));
  }
}

}  // namespace
}  // namespace guyworld
