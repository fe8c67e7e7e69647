// Worlds made from a seed and a grade, and the tool that makes them and
// turns Worlds into codes and back: the same World for the same seed and
// grade, proven winnable by the solver and won through the whole game along
// its solution, harder from grade to grade, and different from seed to seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "solver/report.h"
#include "solver/search.h"
#include "solver/simulate.h"
#include "support/child_process.h"
#include "support/game_harness.h"
#include "support/solved_games.h"
#include "world/world.h"
#include "world/world_file.h"
#include "worldgen/generate.h"
#include "worldgen/grades.h"
#include "worldgen/random.h"

namespace guyworld {
namespace {

using solver::Verdict;
using worldgen::GeneratedWorld;

// The random sequence is a fixed recipe, so its first numbers are known:
// they hold on every machine, and with them every World.
TEST(Worldgen, RandomNumbersAreTheFixedSequence) {
  worldgen::Random zero(0);
  EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(zero.next(), 0x06C45D188009454FULL);
  worldgen::Random other(1234567);
  EXPECT_EQ(other.next(), 0x599ED017FB08FC85ULL);
  // Whole numbers below a bound cover it and stay in it.
  worldgen::Random dice(7);
  std::set<int> seen;
  for (int i = 0; i < 600; ++i) {
    const int value = dice.between(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 6u);
}

GeneratedWorld generated(std::uint64_t seed, int grade) {
  const std::optional<GeneratedWorld> world = worldgen::generateWorld(seed, grade);
  EXPECT_TRUE(world) << "seed " << seed << ", grade " << grade;
  return world.value_or(GeneratedWorld{});
}

// A real puzzle: closed by Walls, one Guy, an Ending, only tile codes.
void expectAPuzzle(const World& board) {
  const solver::WorldSummary summary = solver::summarise(board);
  EXPECT_TRUE(summary.closed);
  EXPECT_EQ(summary.otherValues, 0);
  EXPECT_EQ(summary.tiles[Guy], 1);
  EXPECT_GE(summary.tiles[Ending], 1);
  EXPECT_GE(summary.tiles[Rock], 1);
  EXPECT_GE(summary.tiles[Hole], 1);
}

const std::uint64_t SEEDS[] = {5, 20261224};

TEST(Worldgen, EveryGradeOfTheSeedsIsAProvenPuzzleHarderThanTheGradeBelow) {
  for (std::uint64_t seed : SEEDS) {
    int lastEffort = 0;
    for (int grade = worldgen::FIRST_GRADE; grade <= worldgen::LAST_GRADE; ++grade) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", grade " + std::to_string(grade));
      const GeneratedWorld world = generated(seed, grade);
      expectAPuzzle(world.board);
      // The same seed and grade, the same World.
      EXPECT_EQ(generated(seed, grade).board, world.board);

      // The solver, asked afresh, proves it and finds the same shortest win.
      const solver::Solution solution = solver::solve(world.board);
      ASSERT_EQ(solution.verdict, Verdict::Winnable);
      EXPECT_EQ(solution.moves.size(), world.proof.solution.moves.size());
      EXPECT_EQ(solution.pushes, world.proof.solution.pushes);
      const int effort =
          worldgen::effortOf(static_cast<int>(solution.moves.size()), solution.pushes);
      EXPECT_EQ(effort, world.effort);
      EXPECT_GE(effort, worldgen::gradeOf(grade).effortFrom);
      EXPECT_LT(effort, worldgen::gradeOf(grade).effortTo);
      EXPECT_GT(effort, lastEffort);
      lastEffort = effort;

      const solver::Replay played = solver::replay(world.board, solution.moves);
      EXPECT_TRUE(played.end.won);
      EXPECT_GE(played.holesFilled, 1);
      ASSERT_GT(world.proof.positions, 0u);
      const int permille = worldgen::deadEndPermille(world.proof);
      EXPECT_GE(permille, worldgen::gradeOf(grade).deadEndPercent * 10);
      if (grade >= 5) {
        EXPECT_GE(permille, 200);
      }
    }
  }
}

TEST(Worldgen, GeneratedWorldsAreWonThroughTheWholeGame) {
  for (std::uint64_t seed : SEEDS) {
    for (int grade = worldgen::FIRST_GRADE; grade <= worldgen::LAST_GRADE; ++grade) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", grade " + std::to_string(grade));
      const GeneratedWorld world = generated(seed, grade);
      testing::TempFolder folder;
      const std::string name = "Grade" + std::to_string(grade);
      folder.write(name + ".dat", worldFileBytes(world.board));
      testing::GameHarness game;
      game.host().key("1").type(name).key(keys::ENTER);
      testing::expectWonAlong(game, world.proof.solution.moves);
    }
  }
}

TEST(Worldgen, TwentySeedsGiveTwentyWorldsOfAGrade) {
  for (int grade : {1, 4}) {
    std::set<std::string> worlds;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
      worlds.insert(worldFileBytes(generated(seed, grade).board));
    EXPECT_EQ(worlds.size(), 20u) << "grade " << grade;
  }
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool urlSafe(const std::string& code) {
  return code.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
         std::string::npos;
}

TEST(WorldCode, TheToolPrintsACodeAndWritesItsWorld) {
  testing::TempFolder folder;
  const std::filesystem::path vault =
      std::filesystem::path(GUYWORLD_SOURCE_DIR) / "worlds" / "Vault.dat";
  const testing::ProgramRun code =
      testing::runProgramCaptured({GUYWORLD_WORLDGEN_BINARY, "--code", vault.string()});
  ASSERT_EQ(code.exitStatus, 0);
  ASSERT_FALSE(code.output.empty());
  ASSERT_EQ(code.output.back(), '\n');
  const std::string line = code.output.substr(0, code.output.size() - 1);
  EXPECT_TRUE(urlSafe(line)) << line;
  const testing::ProgramRun written = testing::runProgramCaptured(
      {GUYWORLD_WORLDGEN_BINARY, "--from-code", line, folder / "Vault.dat"});
  ASSERT_EQ(written.exitStatus, 0);
  EXPECT_EQ(folder.read("Vault.dat"), readBytes(vault));

  // A bad code writes nothing; a World with a value that is no tile has no code.
  EXPECT_EQ(testing::runProgramCaptured(
                {GUYWORLD_WORLDGEN_BINARY, "--from-code", line.substr(0, 20), folder / "Cut.dat"})
                .exitStatus,
            1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Cut.dat"));
  std::string odd = readBytes(vault);
  odd[1] = '7';
  folder.write("Odd.dat", odd);
  EXPECT_EQ(testing::runProgramCaptured({GUYWORLD_WORLDGEN_BINARY, "--code", folder / "Odd.dat"})
                .exitStatus,
            1);
}

}  // namespace
}  // namespace guyworld
