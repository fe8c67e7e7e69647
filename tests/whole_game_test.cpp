// Whole games on the headless host, from the World prompt to the program's end.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/calibration.h"
#include "flow/game_flow.h"
#include "rules/turn.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

// A corridor in row 10: the Guy at column 5, then the cells to his right.
WorldLayout corridor(std::initializer_list<int> right) {
  WorldLayout layout(Wall);
  layout.set(5, 10, Guy);
  int column = 6;
  for (int code : right)
    layout.set(column++, 10, code);
  return layout;
}

void startGame(HeadlessHost& host, const std::string& name) {
  host.key("1").type(name).key(keys::ENTER);
  host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
}

TEST(WholeGame, PushingARockIntoAHoleAndReachingTheEndingWins) {
  TempFolder folder;
  folder.write("win.dat", corridor({Rock, Hole, Floor, Ending}).bytes());
  GameHarness game;
  startGame(game.host(), "win");
  for (int i = 0; i < 4; ++i)
    game.host().key(keys::RIGHT);
  game.host().key("x");
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(ending.status, 0);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(game.text(12, 20, 31), "You made it! Gongratulations!!!");
  // The last picture before the win was the Guy's: the message is white.
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 15);
  EXPECT_EQ(cellAt(7, 10), Floor);
  EXPECT_EQ(cellAt(8, 10), Guy);
}

TEST(WholeGame, AFallIntoAHoleOrAStepOntoBlackLoses) {
  for (int danger : {Hole, Black}) {
    SCOPED_TRACE(danger);
    TempFolder folder;
    folder.write("lose.dat", corridor({Floor, danger}).bytes());
    GameHarness game;
    startGame(game.host(), "lose");
    game.host().key(keys::RIGHT).key(keys::RIGHT).key("x");
    ProgramEnd ending = game.runGame();
    EXPECT_EQ(ending.kind, EndingKind::EndProgram);
    EXPECT_EQ(ending.status, 0);
    EXPECT_TRUE(game.host().scriptEmpty());
    EXPECT_EQ(game.text(12, 20, 37), "You fought well, but it wasn't enough");
    EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 15);
    EXPECT_EQ(AliveCount, 0);
  }
}

TEST(WholeGame, EscapeDuringPlayEndsAtOnce) {
  TempFolder folder;
  folder.write("esc.dat", corridor({Floor, Floor}).bytes());
  GameHarness game;
  startGame(game.host(), "esc");
  game.host().key(keys::RIGHT).key(keys::ESCAPE);
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(cellAt(6, 10), Guy);
  // No message: the World is still on the screen.
  EXPECT_EQ(game.text(12, 20, 37), std::string(37, ' '));
  EXPECT_EQ(game.pixel(64, 96), 3);  // beside the Guy's head
  EXPECT_EQ(game.pixel(60, 100), 15);
}

TEST(WholeGame, TheFirstTurnReadsTheWorldFileAgain) {
  // The first turn's file scan opens the World file anew: removed after the
  // load it is "File not found", cut short it is "Input past end of file".
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "cut short");
    TempFolder folder;
    const std::string bytes = corridor({Floor}).bytes();
    folder.write("again.dat", bytes);
    GameHarness game;
    game.host().type("again").key(keys::ENTER);
    game.host().key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT).key("k");
    ProgramEnd ending = game.run([&] {
      startUp();
      gameState.worldNumber = 1;
      setUpWorld();
      if (removed) {
        std::filesystem::remove(folder.path() / "again.dat");
      } else {
        folder.write("again.dat", bytes.substr(0, 100 * 5));
      }
      calibrateControls();
      resolveTurn();
    });
    EXPECT_EQ(ending.kind, EndingKind::FatalError);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.message, removed ? "File not found" : "Input past end of file");
    EXPECT_EQ(gameState.guyFileScanned, 0);
  }
}

TEST(WholeGame, AWorldBuiltInTheEditorCanBeLoadedAndPlayed) {
  TempFolder folder;
  GameHarness game;
  // Column 3 all Wall; columns 4 to 8 a Wall, then in row 6: Guy, Rock, Hole,
  // Floor, Ending, each column's rest Wall; the rest of the World Wall.
  game.host().key("0").type("built").key(keys::ENTER);
  game.host().type(
      "71"
      "1471"
      "1271"
      "1371"
      "1071"
      "1571"
      "81");
  startGame(game.host(), "built");
  for (int i = 0; i < 4; ++i)
    game.host().key(keys::RIGHT);
  game.host().key("x");
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram) << ending.message;
  EXPECT_EQ(ending.status, 0);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(game.text(12, 20, 31), "You made it! Gongratulations!!!");
  WorldLayout expected(Wall);
  expected.set(4, 6, Guy).set(5, 6, Rock).set(6, 6, Hole).set(7, 6, Floor).set(8, 6, Ending);
  EXPECT_EQ(folder.read("built.dat"), expected.bytes());
}

}  // namespace
}  // namespace guyworld
