// The solver's answers on rooms of the corpus (bench/worlds), beside their
// known figures; a solution it cannot prove the shortest within its work
// limit, still a solution; and a memory budget it grows up to and keeps.
#include <gtest/gtest.h>

#include <string>

#include "solver/layout.h"
#include "solver/report.h"
#include "solver/search.h"
#include "solver/simulate.h"
#include "support/reference_search.h"
#include "support/tiny_worlds.h"

namespace guyworld {
namespace {

using solver::Verdict;

World corpusRoom(const std::string& name) {
  const std::string path = std::string(GUYWORLD_SOURCE_DIR) + "/bench/worlds/" + name + ".txt";
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, read);
    std::fclose(file);
  }
  std::string error;
  const std::optional<World> world = solver::parseLayout(text, &error);
  EXPECT_TRUE(world) << path << ": " << error;
  return world.value_or(World{});
}

// Checks a win: the moves play to it in the game's rules, with the pushes.
void expectWins(const World& world, const solver::Solution& solution) {
  ASSERT_EQ(solution.verdict, Verdict::Winnable);
  const solver::Replay played = solver::replay(world, solution.moves);
  EXPECT_TRUE(played.end.won) << movesText(solution.moves);
  EXPECT_EQ(played.moves, static_cast<int>(solution.moves.size()));
  EXPECT_EQ(played.pushes, solution.pushes);
}

struct KnownRoom {
  const char* name;
  Verdict verdict;
  int moves;
  int pushes;
};

// Figures found by the plain search from push to push of the solver before
// its bounds from pairs of Rocks and its quick searches, which proved them.
const KnownRoom KNOWN_ROOMS[] = {
    {"room-20x12", Verdict::Winnable, 47, 19},
    {"room-30x20", Verdict::Winnable, 43, 21},
    {"room-50x36", Verdict::Winnable, 51, 33},
    {"room-20x12-holes-column", Verdict::Winnable, 27, 8},
    {"room-30x20-guy-top-right", Verdict::Winnable, 36, 17},
    {"room-50x36-holes-column", Verdict::Winnable, 27, 20},
    {"room-20x12-rocks-1", Verdict::Winnable, 39, 10},
    {"random-03", Verdict::Winnable, 42, 26},
    {"random-17", Verdict::NotWinnable, 0, 0},
};

TEST(SolverCorpus, ProvesTheKnownShortestSolutions) {
  for (const KnownRoom& known : KNOWN_ROOMS) {
    SCOPED_TRACE(known.name);
    const World world = corpusRoom(known.name);
    const solver::Solution solution = solver::solve(world);
    EXPECT_EQ(solution.verdict, known.verdict);
    EXPECT_TRUE(solution.shortest);
    if (known.verdict != Verdict::Winnable) continue;
    expectWins(world, solution);
    EXPECT_EQ(static_cast<int>(solution.moves.size()), known.moves);
    EXPECT_EQ(solution.pushes, known.pushes);
  }
}

// The rooms of the corpus that the tests' plain breadth-first search
// finishes quickly: the same answers, to the pushes.
TEST(SolverCorpus, AgreesWithThePlainSearchWhereItFinishes) {
  for (const char* name : {"random-02", "random-04", "random-06", "random-07", "random-09"}) {
    SCOPED_TRACE(name);
    const World world = corpusRoom(name);
    const std::optional<testing::ReferenceAnswer> reference =
        testing::tryReferenceSearch(world, 100'000);
    ASSERT_TRUE(reference) << "the plain search did not finish";
    const solver::Solution solution = solver::solve(world);
    ASSERT_EQ(solution.verdict == Verdict::Winnable, reference->winnable);
    if (!reference->winnable) continue;
    expectWins(world, solution);
    EXPECT_EQ(static_cast<int>(solution.moves.size()), reference->moves);
    EXPECT_EQ(solution.pushes, reference->pushes);
    EXPECT_TRUE(solution.shortest);
  }
}

// 68 moves and 30 pushes is the shortest (found by the solver with no limit
// on the proof's work); a proof cut short still answers a solution.
TEST(SolverCorpus, AnswersASolutionItCouldNotProveTheShortest) {
  const World world = corpusRoom("random-08");
  solver::SearchLimits limits;
  limits.maxProofPushes = 1000;
  const solver::Solution solution = solver::solve(world, limits);
  expectWins(world, solution);
  EXPECT_FALSE(solution.shortest);
  EXPECT_GE(static_cast<int>(solution.moves.size()), 68);
  EXPECT_LE(solution.fewestMoves, 68);
  EXPECT_GT(solution.fewestMoves, 0);
  const std::string text = solver::solutionText(solution, limits);
  EXPECT_NE(text.find("\nwinnable, not proved shortest: " + std::to_string(solution.moves.size()) +
                      " moves, " + std::to_string(solution.pushes) + " pushes\n"),
            std::string::npos)
      << text;
}

// The proof stops at the budget, not before: what it held at the most is
// under the budget and within a few blocks of it.
TEST(SolverCorpus, GrowsUpToTheMemoryBudgetAndNoFurther) {
  const World world = corpusRoom("random-08");
  solver::SearchLimits limits;
  limits.maxProofPushes = ~std::size_t{0};
  limits.maxMemory = 16u << 20;
  const solver::Solution solution = solver::solve(world, limits);
  expectWins(world, solution);
  EXPECT_FALSE(solution.shortest);
  EXPECT_LE(solution.memoryUsed, limits.maxMemory);
  EXPECT_GE(solution.memoryUsed, limits.maxMemory - (4u << 20));
}

// Two Guys: the search one move at a time keeps to the budget the same way.
TEST(SolverCorpus, KeepsTheBudgetWithTwoGuys) {
  World world = corpusRoom("room-20x12");
  world.set(10, 10, Guy);
  solver::SearchLimits limits;
  limits.maxMemory = 8u << 20;
  const solver::Solution solution = solver::solve(world, limits);
  EXPECT_EQ(solution.verdict, Verdict::GaveUp);
  EXPECT_LE(solution.memoryUsed, limits.maxMemory);
  EXPECT_GE(solution.memoryUsed, limits.maxMemory - (2u << 20));
  EXPECT_NE(solver::solutionText(solution, limits)
                .find("Solution: unknown, gave up at the budget of 8M of memory, holding " +
                      solver::sizeText(solution.memoryUsed) + " at the most\n"),
            std::string::npos);
}

}  // namespace
}  // namespace guyworld
