/*
 * Scripts a whole winning game on the headless host first and then runs it once, checking how it
 * ended.
 */
#include "support/solved_games.h"

#include <gtest/gtest.h>

#include <string>

#include "display/keys.h"

namespace guyworld::testing {

void expectWonAlong(GameHarness& game, const std::vector<Move>& moves) {
  // moveIndex picks from this array below, so the order has to be that of its indexes.
  const std::string arrows[4] = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
  for (const std::string& arrow : arrows)
    game.host().key(arrow);
  for (Move move : moves)
    game.host().key(arrows[moveIndex(move)]);
  game.host().key("x");
  const ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(game.text(12, 20, 31), "You made it! Gongratulations!!!");
}

}  // namespace guyworld::testing
