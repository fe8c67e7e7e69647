/*
 * Feeds scripted keys to calibrateControls() and checks the four entries of ControlKeys, the
 * message on text row 12 and the pixels blanked when it is done. Each test queues its keys on the
 * host first, then sets graphics mode and calibrates within one call() or run().
 */
#include <gtest/gtest.h>

#include "controls/calibration.h"
#include "display/tiles.h"
#include "support/game_harness.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;

TEST(Calibration, TakesFourKeysOtherThanEscapeInOrder) {
  GameHarness game;
  // Both Escapes and the idle step are passed over. "a" and "A" count as different keys, and "a"
  // may be taken twice.
  game.host().key(keys::ESCAPE).key("a").idle().key("A").key(keys::ESCAPE).key(keys::F1).key("a");
  game.call([] {
    setGraphicsMode();
    calibrateControls();
  });
  EXPECT_EQ(theGame().ControlKeys[0], "a");
  EXPECT_EQ(theGame().ControlKeys[1], "A");
  EXPECT_EQ(theGame().ControlKeys[2], keys::F1);
  EXPECT_EQ(theGame().ControlKeys[3], "a");
  EXPECT_EQ(theGame().state.lastKey, "a");
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(foregroundColour(), 15);
}

TEST(Calibration, KeysTypedAheadAreTakenFirst) {
  GameHarness game;
  game.host().typeAhead(keys::UP).typeAhead(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
  game.call([] {
    setGraphicsMode();
    calibrateControls();
  });
  EXPECT_EQ(theGame().ControlKeys, (ControlKeySet{keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT}));
}

TEST(Calibration, TheMessageStandsUntilTheFourthKey) {
  GameHarness game;
  game.host().key("1").key("2").key("3");
  // Three keys for four reads: the last wait runs out of script, so the message is still on the
  // screen.
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    setColor(2);
    calibrateControls();
  });
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(game.text(12, 20, 43), "Calibration: Press up, down, left, right ! ");
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 15);
}

TEST(Calibration, FiftyNineBlanksBlackenRow12Columns20To78) {
  GameHarness game;
  game.host().key("1").key("2").key("3").key("4");
  game.call([] {
    setGraphicsMode();
    // A World under the message: Wall everywhere on rows 17 to 20.
    for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
      for (int row = 17; row <= 20; ++row) {
        drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
        drawWall();
      }
    }
    calibrateControls();
  });
  for (int y = 176; y < 192; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool covered = x >= 152 && x < 632;
      // A Wall reaches 5 pixels past its centre, so rows 17 to 20 span y = 165 to 205, more than
      // text row 12 (176 to 191).
      bool wall = x >= 25 && x <= 605 && y >= 165 && y <= 205;
      int want = covered ? 0 : (wall ? 1 : 0);
      ASSERT_EQ(game.pixel(x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(textRow(), 13);
}

}  // namespace
}  // namespace guyworld
