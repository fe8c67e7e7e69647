// Play again: the endings of a game played out bring back the World prompt on
// a fresh start-up; everything else still ends the program.
#include <gtest/gtest.h>

#include "session/session.h"
#include "support/game_harness.h"
#include "support/screen_compare.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

SessionOptions againOptions() {
  SessionOptions options;
  options.again = true;
  return options;
}
const SessionOptions AGAIN = againOptions();

SessionEnd runSession(Host& host, const SessionOptions& options) {
  Session session(gameFiles());
  std::string error;
  EXPECT_TRUE(session.prepare(options, error)) << error;
  return session.run(host);
}

const std::string WORLD_PROMPT = "What World do you want to play (0-2)?";

// A corridor in row 10: the Guy at column 5, one cell to his left, then the
// cells to his right.
std::string corridor(int left, std::initializer_list<int> right) {
  WorldLayout layout(Wall);
  layout.set(4, 10, left).set(5, 10, Guy);
  int column = 6;
  for (int code : right)
    layout.set(column++, 10, code);
  return layout.bytes();
}

void loadAndCalibrate(HeadlessHost& host, const std::string& name) {
  host.key("1").type(name).key(keys::ENTER);
  host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
}

struct PlayedOut {
  const char* name;
  void (*script)(HeadlessHost& host);
};

// Each game ends at its message or report; the key after it is "x".
const PlayedOut PLAYED_OUT[] = {
    {"win",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.key(keys::RIGHT).key(keys::RIGHT);
     }},
    {"death",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.key(keys::LEFT);
     }},
    {"fatal report", [](HeadlessHost& host) { host.key("2").type("nothere").key(keys::ENTER); }},
};

TEST(PlayAgain, AGamePlayedOutBringsBackTheWorldPromptAndEscapeThereEnds) {
  for (const PlayedOut& game : PLAYED_OUT) {
    SCOPED_TRACE(game.name);
    TempFolder folder;
    const std::string world = corridor(Hole, {Floor, Ending});
    folder.write("w.dat", world);
    GameHarness harness;
    HeadlessHost& host = harness.host();
    host.keepPresents(true);
    game.script(host);
    host.key("x");
    // The second game starts as the first did: at the prompt on the start-up
    // screen, with the grid and the counters of program start.
    host.idle();
    host.key(keys::ESCAPE);
    SessionEnd end = runSession(host, AGAIN);
    EXPECT_EQ(end.games, 2);
    EXPECT_EQ(end.ending.kind, EndingKind::EndProgram);
    EXPECT_FALSE(end.ending.gameOver);
    EXPECT_EQ(end.ending.status, 0);
    EXPECT_TRUE(host.scriptEmpty());
    EXPECT_TRUE(host.restored());
    EXPECT_EQ(screenMode(), ScreenMode::StartupText);
    EXPECT_EQ(host.lastPresentedHeight(), TEXT_SCREEN_HEIGHT);
    EXPECT_EQ(textAt(host.lastPresented(), 12, 20, 37), WORLD_PROMPT);
    EXPECT_EQ(harness.text(13, 1, 80), std::string(80, ' '));
    EXPECT_EQ(theGame().state.worldNumber, 0);
    EXPECT_EQ(theGame().state.worldFileName, "");
    EXPECT_EQ(theGame().AliveCount, 1);
    EXPECT_EQ(cellAt(5, 10), Floor);
    EXPECT_EQ(folder.read("w.dat"), world);
  }
}

// The scripts above without the option end the program at their key, as always.
TEST(PlayAgain, WithoutTheOptionAGamePlayedOutEndsTheProgram) {
  for (const PlayedOut& game : PLAYED_OUT) {
    SCOPED_TRACE(game.name);
    TempFolder folder;
    folder.write("w.dat", corridor(Hole, {Floor, Ending}));
    GameHarness harness;
    game.script(harness.host());
    harness.host().key("x").key(keys::ESCAPE);
    SessionEnd end = runSession(harness.host(), {});
    EXPECT_EQ(end.games, 1);
    EXPECT_NE(end.ending.kind, EndingKind::KeysExhausted);
    EXPECT_EQ(harness.host().eventsLeft(), 1u);
    EXPECT_TRUE(harness.host().restored());
  }
}

struct NotPlayedOut {
  const char* name;
  void (*script)(HeadlessHost& host);
  EndingKind kind;
};

// Endings that are not a game played out end the program even with the
// option: Escape in play or in the editor, a break, a closed window (also
// when it is the answer to a report).
const NotPlayedOut NOT_PLAYED_OUT[] = {
    {"Escape in play",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.key(keys::RIGHT).key(keys::ESCAPE);
     },
     EndingKind::EndProgram},
    {"Escape in the editor",
     [](HeadlessHost& host) {
       host.key("0").type("ed").key(keys::ENTER).key("1").key(keys::ESCAPE);
     },
     EndingKind::EndProgram},
    {"a break at the World prompt", [](HeadlessHost& host) { host.idle().breakRequest().key("x"); },
     EndingKind::Break},
    {"a break in play",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.breakRequest().key("x");
     },
     EndingKind::Break},
    {"a closed window in play",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.closeRequest();
     },
     EndingKind::EndProgram},
    {"a closed window at the winning message",
     [](HeadlessHost& host) {
       loadAndCalibrate(host, "w");
       host.key(keys::RIGHT).key(keys::RIGHT).closeRequest();
     },
     EndingKind::EndProgram},
    {"a closed window at a report",
     [](HeadlessHost&
            host) {  // The idle keeps the close request from the break checks before the report.
       host.key("1").type("nothere").key(keys::ENTER).idle().closeRequest();
     },
     EndingKind::FatalError},
};

TEST(PlayAgain, OtherEndingsStillEndTheProgram) {
  for (const NotPlayedOut& game : NOT_PLAYED_OUT) {
    SCOPED_TRACE(game.name);
    TempFolder folder;
    folder.write("w.dat", corridor(Hole, {Floor, Ending}));
    GameHarness harness;
    game.script(harness.host());
    harness.host().key("1");
    SessionEnd end = runSession(harness.host(), AGAIN);
    EXPECT_EQ(end.games, 1);
    EXPECT_EQ(end.ending.kind, game.kind);
    EXPECT_FALSE(end.ending.gameOver);
    EXPECT_EQ(harness.host().eventsLeft(), 1u);
    EXPECT_TRUE(harness.host().restored());
  }
}

// The World prompt after a game played out is the same picture as at program
// start, pixel for pixel.
TEST(PlayAgain, TheSecondWorldPromptIsThePictureOfTheFirst) {
  TempFolder folder;
  folder.write("w.dat", corridor(Hole, {Floor, Ending}));
  Framebuffer first;
  {
    GameHarness harness;
    harness.host().keepPresents(true);
    harness.host().idle();
    EXPECT_EQ(runSession(harness.host(), AGAIN).ending.kind, EndingKind::KeysExhausted);
    first = harness.host().lastPresented();
  }
  GameHarness harness;
  harness.host().keepPresents(true);
  loadAndCalibrate(harness.host(), "w");
  harness.host().key(keys::LEFT).key("x").idle();
  SessionEnd end = runSession(harness.host(), AGAIN);
  EXPECT_EQ(end.ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(end.games, 2);
  EXPECT_TRUE(testing::sameScreen(first, harness.host().lastPresented()));
}

}  // namespace
}  // namespace guyworld
