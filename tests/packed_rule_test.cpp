// The searches' packed copies of the move rule, held to the rule itself
// (applyMove, through the plain turn-by-turn play) on random Worlds: every
// move's outcome the same, and two packed positions equal exactly when the
// Worlds they stand for are.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "solver/simulate.h"
#include "solver/state_space.h"
#include "solver/terrain.h"
#include "world/world.h"

namespace guyworld {
namespace {

// What the rule's outcome is in the packed engines' terms.
solver::Next packedOutcome(MoveOutcome outcome) {
  switch (outcome) {
    case MoveOutcome::Moved:
    case MoveOutcome::Pushed:
    case MoveOutcome::Filled:
      return solver::Next::Position;
    case MoveOutcome::Fell:
    case MoveOutcome::SteppedOnBlack:
      return solver::Next::Death;
    case MoveOutcome::Won:
      return solver::Next::Win;
    case MoveOutcome::Blocked:
      break;
  }
  return solver::Next::Nothing;
}

// A room of 6 x 5 cells closed by Walls at the playfield's middle, with one Guy
// (or, for `guys` 2, a second one), an Ending and random Rocks, Holes,
// Black and Walls.
World randomRoom(std::mt19937& random, int guys) {
  World world;
  constexpr int COLUMN = 20, ROW = 20, WIDTH = 8, HEIGHT = 7;
  for (int c = COLUMN; c < COLUMN + WIDTH; ++c) {
    for (int r = ROW; r < ROW + HEIGHT; ++r) {
      const bool edge = c == COLUMN || r == ROW || c == COLUMN + WIDTH - 1 || r == ROW + HEIGHT - 1;
      world.set(c, r, edge ? Wall : Floor);
    }
  }
  const int pieces[] = {Rock, Rock, Rock, Rock, Rock, Hole, Hole, Black, Wall, Ending};
  for (int piece : pieces) {
    world.set(COLUMN + 1 + static_cast<int>(random() % (WIDTH - 2)),
              ROW + 1 + static_cast<int>(random() % (HEIGHT - 2)), piece);
  }
  for (int guy = 0; guy < guys; ++guy) {
    world.set(COLUMN + 1 + static_cast<int>(random() % (WIDTH - 2)),
              ROW + 1 + static_cast<int>(random() % (HEIGHT - 2)), Guy);
  }
  return world;
}

struct CellsFirst {
  bool operator()(const World& a, const World& b) const { return a.cells < b.cells; }
};

std::string picture(const World& world) {
  std::string text;
  for (int r = 20; r < 27; ++r) {
    for (int c = 20; c < 28; ++c)
      text += static_cast<char>('0' + world.at(c, r));
    text += '\n';
  }
  return text;
}

// Random walks from the start of `world`, each to a death, a win or its
// length, with the packed engine beside the rule.
template <typename Engine>
void walkBeside(const World& world, std::mt19937& random) {
  const Engine engine(world);
  std::map<std::vector<std::uint16_t>, World> worldOf;
  std::map<World, std::vector<std::uint16_t>, CellsFirst> packedOf;
  auto remember = [&](const std::vector<std::uint16_t>& packed, const World& played) {
    const auto [atPacked, newPacked] = worldOf.emplace(packed, played);
    ASSERT_TRUE(atPacked->second == played) << "one packed position for two Worlds";
    const auto [atWorld, newWorld] = packedOf.emplace(played, packed);
    ASSERT_TRUE(atWorld->second == packed) << "two packed positions for one World";
  };
  for (int walk = 0; walk < 20; ++walk) {
    solver::Play play = solver::startPlay(world);
    std::vector<std::uint16_t> packed = engine.start();
    std::vector<std::uint16_t> next(packed.size());
    remember(packed, play.world);
    std::string moves;
    for (int i = 0; i < 40; ++i) {
      const Move move = MOVES[random() % 4];
      moves += moveLetter(move);
      SCOPED_TRACE(moves);
      bool pushed = false;
      const solver::Next got = engine.apply(packed.data(), move, next.data(), pushed);
      const MoveOutcome rule = solver::step(play, move);
      ASSERT_EQ(got, packedOutcome(rule));
      if (got != solver::Next::Position) {
        if (got == solver::Next::Nothing) continue;
        break;
      }
      EXPECT_EQ(pushed, isPush(rule));
      packed = next;
      remember(packed, play.world);
    }
  }
}

TEST(PackedRule, TheStepByStepEngineMovesAsTheRule) {
  std::mt19937 random(2718);
  for (int world = 0; world < 80; ++world) {
    const World room = randomRoom(random, 1 + world % 2);
    SCOPED_TRACE(picture(room));
    walkBeside<solver::StateSpace>(room, random);
  }
}

TEST(PackedRule, ThePushEngineMovesAsTheRule) {
  std::mt19937 random(1618);
  for (int world = 0; world < 80; ++world) {
    const World room = randomRoom(random, 1);
    SCOPED_TRACE(picture(room));
    walkBeside<solver::Terrain>(room, random);
  }
}

}  // namespace
}  // namespace guyworld
