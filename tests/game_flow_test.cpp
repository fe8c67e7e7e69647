// The whole game from its start on the headless host: the World prompt,
// its keys, and the return to it after the editor.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "flow/game_flow.h"
#include "support/game_harness.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;

const std::string WORLD_PROMPT = "What World do you want to play (0-2)?";

TEST(StartUp, InitialiseGameStateSetsTheCountersAndFlags) {
  GameHarness game;
  theGame().editor.guyPlaced = 1;
  theGame().state.guyFileScanned = 1;
  theGame().editor.lineFillRequested = 1;
  theGame().editor.lineFillActive = 1;
  theGame().editor.restFillActive = 1;
  game.call(initialiseGameState);
  EXPECT_EQ(theGame().AliveCount, 1);
  EXPECT_EQ(theGame().editor.guyPlaced, 0);
  EXPECT_EQ(theGame().state.guyFileScanned, 0);
  EXPECT_EQ(theGame().editor.lineFillRequested, 0);
  EXPECT_EQ(theGame().editor.lineFillActive, 0);
  // Not set by it: it starts at 0 with the program.
  EXPECT_EQ(theGame().editor.restFillActive, 1);
}

TEST(WorldPrompt, StandsAtRow12Column20OnTheClearedStartupScreen) {
  GameHarness game;
  game.host().idle();
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(screenMode(), ScreenMode::StartupText);
  EXPECT_EQ(game.text(12, 20, 37), WORLD_PROMPT);
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 7);
  EXPECT_EQ(game.text(12, 1, 19), std::string(19, ' '));
  EXPECT_EQ(textRow(), 13);
  EXPECT_EQ(textColumn(), 1);
  // The grid and the counters are set up before the prompt.
  EXPECT_EQ(theGame().grid.columnBound, 60);
  EXPECT_EQ(theGame().grid.rowBound, 44);
  EXPECT_EQ(theGame().AliveCount, 1);
  EXPECT_EQ(cellAt(60, 44), Floor);
}

TEST(WorldPrompt, EscapeEndsTheProgramAtOnceWithStatusZero) {
  GameHarness game;
  game.host().key(keys::ESCAPE);
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(ending.status, 0);
  EXPECT_TRUE(game.host().restored());
  EXPECT_EQ(screenMode(), ScreenMode::StartupText);
}

TEST(WorldPrompt, OtherKeysAreIgnoredWithoutASign) {
  GameHarness game;
  for (const std::string& key :
       {std::string("3"), std::string("a"), keys::UP, keys::F1, keys::ENTER, std::string(" ")}) {
    game.host().key(key);
  }
  game.host().idle().key(keys::ESCAPE);
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(game.text(12, 20, 37), WORLD_PROMPT);
  EXPECT_EQ(game.text(13, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.text(11, 1, 80), std::string(80, ' '));
}

TEST(WorldPrompt, KeysTypedAheadDecideInTheOrderTyped) {
  GameHarness game;
  game.host().typeAhead("x").typeAhead(keys::ESCAPE).typeAhead("1");
  ProgramEnd ending = game.runGame();
  // The first of them that the prompt wants is Escape; "1" never counts.
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(screenMode(), ScreenMode::StartupText);
}

TEST(WorldPrompt, AnswerOneSwitchesToTheGraphicsScreenForTheLoader) {
  TempFolder folder;
  GameHarness game;
  game.host().key("1");
  ProgramEnd ending = game.runGame();
  // The loader's file-name prompt now waits for keys.
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(theGame().state.worldNumber, 1);
  EXPECT_EQ(screenMode(), ScreenMode::Graphics);
  EXPECT_EQ(game.text(3, 20, 30), "What file do you want to load?");
  EXPECT_EQ(game.text(12, 20, 37), std::string(37, ' '));
}

TEST(WorldPrompt, IsAskedAgainAfterTheEditorWithAFreshAnswer) {
  TempFolder folder;
  GameHarness game;
  // Name the World, fill all of it with Wall, then answer the prompt again.
  game.host().key("0").key(keys::ENTER).key("8").key("1").idle().key(keys::ESCAPE);
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(screenMode(), ScreenMode::Graphics);
  // Written over the edited World in the colour that its last picture left (Wall: blue).
  EXPECT_EQ(game.text(12, 20, 37), WORLD_PROMPT);
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 1);
}

TEST(LosingEnd, StandsAloneInWhiteAndEndsAfterANewKey) {
  GameHarness game;
  game.host().typeAhead("early").key("k");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    setColor(4);
    locate(3, 3);
    printLine("left over");
    showLosingEnd();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(game.text(12, 20, 38), "You fought well, but it wasn't enough ");
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 15);
  EXPECT_EQ(game.text(3, 3, 9), std::string(9, ' '));
  // The key typed before the message did not end the wait; "k" did.
  EXPECT_TRUE(game.host().scriptEmpty());
}

}  // namespace
}  // namespace guyworld
