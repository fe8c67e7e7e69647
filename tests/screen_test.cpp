// The Screen on the headless host: text placement, keys, break and pause,
// and the endings.
#include <gtest/gtest.h>

#include <new>

#include "display/screen.h"
#include "display/screen_internal.h"
#include "support/game_harness.h"

namespace guyworld {
namespace {

using testing::GameHarness;

std::string repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

TEST(PrintLine, FiftyEightCharactersCoverColumns20To77AndEndTheLine) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    locate(12, 20);
    printLine(repeat('A', 58));
  });
  EXPECT_EQ(game.text(12, 20, 58), repeat('A', 58));
  EXPECT_EQ(game.text(12, 19, 1), " ");
  EXPECT_EQ(game.text(12, 78, 1), " ");
  EXPECT_EQ(textRow(), 13);
  EXPECT_EQ(textColumn(), 1);
}

TEST(PrintLine, EightySixCharactersWrapIntoTheNextRow) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    // 80 characters fill row 1 and the remaining 6 go to row 2; the line end then leaves the
    // cursor on row 3.
    printLine(repeat('x', 80) + "ABCDEF");
  });
  EXPECT_EQ(game.text(1, 1, 80), repeat('x', 80));
  EXPECT_EQ(game.text(2, 1, 7), "ABCDEF ");
  EXPECT_EQ(textRow(), 3);
  EXPECT_EQ(textColumn(), 1);
}

TEST(PrintLine, TextThatDoesNotFitStartsOnTheNextRow) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    locate(5, 70);
    // From column 70 only 11 cells are left, one too few for 12 characters, so the whole text
    // moves down and row 5 stays blank.
    printLine("twelve chars");
  });
  EXPECT_EQ(game.text(5, 70, 11), repeat(' ', 11));
  EXPECT_EQ(game.text(6, 1, 12), "twelve chars");
  EXPECT_EQ(textRow(), 7);
}

TEST(PrintLine, TextEndingInColumn80EndsTheLineOnce) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    locate(4, 71);
    // Ten characters from column 71 end in column 80. Were the wrap and the line end both to
    // advance, the cursor would stand on row 6.
    printLine("0123456789");
  });
  EXPECT_EQ(game.text(4, 71, 10), "0123456789");
  EXPECT_EQ(textRow(), 5);
  EXPECT_EQ(textColumn(), 1);
}

TEST(PrintLine, LongerThanARowFromColumnOneStartsWhereTheCursorStands) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    locate(7, 1);
    // 100 characters fit no row, so moving to a fresh line would gain nothing; from column 1 the
    // first 80 go on row 7 and 20 on row 8.
    printLine(repeat('q', 100));
  });
  EXPECT_EQ(game.text(7, 1, 80), repeat('q', 80));
  EXPECT_EQ(game.text(8, 1, 21), repeat('q', 20) + " ");
}

TEST(PrintLine, ABlankRepaintsItsWholeCellBlack) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    Framebuffer& pixels = mutableFramebuffer();
    // Filled after setGraphicsMode, which blackens the screen itself. The cell at row 2, column 3
    // covers x 16 to 23 and y 16 to 31, and the pixels on either side must keep colour 4.
    std::fill(pixels.begin(), pixels.end(), 4);
    locate(2, 3);
    printLine(" ");
  });
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 24; ++x)
      ASSERT_EQ(game.pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(game.pixel(15, 16), 4);
  EXPECT_EQ(game.pixel(24, 16), 4);
}

TEST(PrintLine, TextUsesTheForegroundColour) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(2);
    locate(3, 1);
    printLine("green");
  });
  EXPECT_EQ(textColourAt(game.pixels(), 3, 1), 2);
}

TEST(PrintLine, AtTheBottomOfTheScrollingAreaTheRowsMoveUp) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    for (int row = 1; row <= 3; ++row) {
      locate(row, 1);
      printLine("row " + std::to_string(row));
    }
    // Row 30 lies below the scrolling area: its line end scrolls rows 1 to 29.
    locate(30, 1);
    // After this scroll "row 2" is on row 1 and "row 3" on row 2; row 30 itself stays and the
    // cursor moves back to 29.
    printLine("row 30");
    EXPECT_EQ(textRow(), 29);
    locate(29, 1);
    // The second scroll puts "row 3" on row 1 and carries "bottom" from row 29 to 28.
    printLine("bottom");
  });
  EXPECT_EQ(game.text(1, 1, 5), "row 3");
  EXPECT_EQ(game.text(2, 1, 5), "     ");
  EXPECT_EQ(game.text(28, 1, 6), "bottom");
  EXPECT_EQ(game.text(29, 1, 6), repeat(' ', 6));
  EXPECT_EQ(game.text(30, 1, 6), "row 30");
  EXPECT_EQ(textRow(), 29);
  EXPECT_EQ(textColumn(), 1);
}

TEST(StartupScreen, IsLightGreyTextOnTwentyFiveRows) {
  GameHarness game;
  game.call([] {
    clearScreen();
    EXPECT_EQ(screenMode(), ScreenMode::StartupText);
    EXPECT_EQ(foregroundColour(), 7);
    EXPECT_EQ(textRows(), 25);
    locate(25, 80);
    // The start-up text screen keeps its colour 7: setColor is accepted but does not change how
    // the text is drawn.
    setColor(4);
    locate(12, 20);
    printLine("grey");
  });
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 7);
}

TEST(GraphicsMode, IsBlackWithForegroundFifteenAndThirtyRows) {
  GameHarness game;
  game.call([] {
    printLine("text on the start-up screen");
    setGraphicsMode();
  });
  EXPECT_EQ(screenMode(), ScreenMode::Graphics);
  EXPECT_EQ(foregroundColour(), 15);
  EXPECT_EQ(textRows(), 30);
  for (std::uint8_t p : game.pixels())
    ASSERT_EQ(p, 0);
}

TEST(GraphicsMode, WithoutAGraphicsScreenIsAnIllegalFunctionCall) {
  GameHarness game;
  game.host().setGraphics(false);
  // The fatal error report waits for a key before the game ends, so the script must hold one.
  game.host().key("x");
  ProgramEnd ending = game.run([] { setGraphicsMode(); });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.message, "Illegal function call");
}

// The name goes into the failure messages; the call runs inside the game, so its error ends that
// game alone.
struct BadArgument {
  const char* name;
  std::function<void()> call;
};

TEST(FatalErrors, OutOfRangeArgumentsAreIllegalFunctionCalls) {
  // The comma runs setGraphicsMode first, since the start-up screen has its own limit of 25 rows.
  // Column 0.4 rounds to 0 and so falls out of range.
  const std::vector<BadArgument> cases = {
      {"locate row 0", [] { setGraphicsMode(), locate(0, 1); }},
      {"locate row 31", [] { setGraphicsMode(), locate(31, 1); }},
      {"locate column 81", [] { setGraphicsMode(), locate(1, 81); }},
      {"locate row 26 on the text screen", [] { locate(26, 1); }},
      {"locate column 0.4", [] { setGraphicsMode(), locate(1, 0.4); }},
      {"setColor 16", [] { setGraphicsMode(), setColor(16); }},
      {"setColor -1", [] { setGraphicsMode(), setColor(-1); }},
  };
  for (const BadArgument& bad : cases) {
    GameHarness game;
    game.host().key("k");
    ProgramEnd ending = game.run(bad.call);
    EXPECT_EQ(ending.kind, EndingKind::FatalError) << bad.name;
    EXPECT_EQ(ending.message, "Illegal function call") << bad.name;
    EXPECT_EQ(ending.status, 0) << bad.name;
  }
  // Rounded arguments inside the ranges are fine: 30.4 is row 30, 15.5 is 16.
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    locate(30.4, 79.6);
    // A half rounds to the even neighbour: 14.5 gives 14, while 15.5 would give 16 and be refused.
    setColor(14.5);
  });
  EXPECT_EQ(textRow(), 30);
  EXPECT_EQ(textColumn(), 80);
  EXPECT_EQ(foregroundColour(), 14);
}

TEST(FatalErrors, TheReportShowsTheMessageAndWaitsForAKey) {
  GameHarness game;
  game.host().typeAhead("z");  // typed before the report: emptied, not taken
  game.host().key("a");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    // Black would hide the report; it must switch to colour 15 itself.
    setColor(0);
    locate(10, 5);
    reportFatalError("Overflow");
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.status, 0);
  // A line end, the message on row 11; a line end and the prompt on row 13.
  EXPECT_EQ(game.text(11, 1, 9), "Overflow ");
  EXPECT_EQ(textColourAt(game.pixels(), 11, 1), 15);
  EXPECT_EQ(game.text(13, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(textRow(), 14);
  EXPECT_TRUE(game.host().restored());
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(FatalErrors, RunningOutOfMemoryIsReported) {
  GameHarness game;
  game.host().key(" ");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    // An exception thrown inside the game must be turned into a fatal error. The cursor is on row
    // 1, so the report's line end puts the message on row 2.
    throw std::bad_alloc();
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.message, "Out of memory");
  EXPECT_EQ(game.text(2, 1, 13), "Out of memory");
}

namespace closer {
// Kept at namespace level so that a plain function without captures can serve as the file closer.
// It outlives each game, so the test sets it to 0 before each one.
int calls = 0;
void count() {
  ++calls;
}
}  // namespace closer

TEST(Endings, EveryEndingClosesTheFilesAndRestoresTheScreen) {
  // The setup queues what each ending consumes: the two that show a report need a key to finish,
  // the other two do not wait.
  const std::vector<std::pair<const char*, std::function<void(HeadlessHost&)>>> endings = {
      {"endProgram", [](HeadlessHost&) {}},
      {"fatal error", [](HeadlessHost& host) { host.key("k"); }},
      {"break", [](HeadlessHost& host) { host.breakRequest().key("k"); }},
      {"close", [](HeadlessHost& host) { host.closeRequest(); }},
  };
  for (std::size_t i = 0; i < endings.size(); ++i) {
    GameHarness game;
    endings[i].second(game.host());
    closer::calls = 0;
    setFileCloser(closer::count);
    ProgramEnd ending = game.run([i] {
      setGraphicsMode();
      if (i == 0) endProgram();
      if (i == 1) reportFatalError("Overflow");
      // For break and close the request comes in through pollKey, and only the ending leaves this
      // loop.
      for (;;)
        pollKey();
    });
    EXPECT_EQ(ending.status, 0) << endings[i].first;
    EXPECT_NE(ending.kind, EndingKind::KeysExhausted) << endings[i].first;
    EXPECT_EQ(closer::calls, 1) << endings[i].first;
    EXPECT_TRUE(game.host().restored()) << endings[i].first;
  }
}

TEST(Keyboard, PollKeyReturnsTheQueuedKeyOnceAndThenNothing) {
  GameHarness game;
  game.host().key(keys::UP).idle();
  std::string first, second;
  game.call([&] {
    first = pollKey();
    second = pollKey();
  });
  // An extended key is two characters, a NUL and a code. The length 2 is needed because a literal
  // alone would be cut at the NUL.
  EXPECT_EQ(first, std::string("\0H", 2));
  EXPECT_EQ(second, "");
}

TEST(Keyboard, KeysTypedAheadComeInTheOrderTyped) {
  GameHarness game;
  game.host().typeAhead("a").typeAhead("B").typeAhead(keys::F1);
  std::string keysRead;
  game.call([&] {
    for (int i = 0; i < 3; ++i)
      keysRead += pollKey() + "|";
  });
  EXPECT_EQ(keysRead, "a|B|" + keys::F1 + "|");
}

TEST(Keyboard, AKeyTypedBeforeWaitKeyDoesNotEndTheWait) {
  GameHarness game;
  // The wait passes over the key already typed and ends at "late".
  game.host().typeAhead("early").key("late");
  std::string first, second;
  game.call([&] {
    waitKey();
    first = pollKey();
    second = pollKey();
  });
  // Both keys stay queued: waitKey takes neither.
  EXPECT_EQ(first, "early");
  EXPECT_EQ(second, "late");
}

TEST(Keyboard, AModifierAloneEndsWaitKeyButALockKeyDoesNot) {
  GameHarness game;
  // The lock key comes first and must not end the wait; the modifier does, and the idle serves the
  // pollKey after it.
  game.host().lockKey().modifier().idle();
  std::string after;
  game.call([&] {
    waitKey();
    after = pollKey();
  });
  EXPECT_EQ(after, "");
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(Keyboard, WaitKeyWithoutAKeyRunsOutOfScript) {
  GameHarness game;
  game.host().idle();
  ProgramEnd ending = game.run([] { waitKey(); });
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
}

TEST(BreakAndPause, BreakWritesItsMessageAndEndsAfterAKey) {
  GameHarness game;
  // The break arrives at the first break check after "go" has been read.
  game.host().typeAhead("q").key("go").breakRequest().key("k");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    locate(5, 10);
    // Written in black the break message could not be seen, so the report must set colour 15. The
    // message starts at the cursor, row 5 and column 10, with no line end before it, unlike the
    // fatal error report.
    setColor(0);
    EXPECT_EQ(pollKey(), "q");
    EXPECT_EQ(pollKey(), "go");
    for (;;)
      checkBreak();
  });
  EXPECT_EQ(ending.kind, EndingKind::Break);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(game.text(5, 10, 7), "*Break*");
  EXPECT_EQ(textColourAt(game.pixels(), 5, 10), 15);
  EXPECT_EQ(game.text(6, 1, 31), "Hit any key to return to system");
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(BreakAndPause, PauseHoldsUntilAKeyOtherThanModifiersInsertAndLocks) {
  GameHarness game;
  game.host().pauseRequest().modifier().lockKey().key(keys::INSERT).key("x").key("y");
  std::string next;
  game.call([&] {
    checkBreak();
    // The resuming key "x" is dropped; "y" comes through.
    next = pollKey();
  });
  EXPECT_EQ(next, "y");
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(BreakAndPause, BreakDuringAPauseStillEndsTheProgram) {
  GameHarness game;
  game.host().pauseRequest().breakRequest().key("k");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    checkBreak();
    // Reached only if checkBreak returns; a break leaves it by ending the program.
    FAIL() << "the pause returned";
  });
  EXPECT_EQ(ending.kind, EndingKind::Break);
}

TEST(BreakAndPause, ACloseRequestEndsLikeEndProgram) {
  GameHarness game;
  // No key is queued, since this ending shows no report to wait at.
  game.host().closeRequest();
  ProgramEnd ending = game.run([] {
    for (;;)
      pollKey();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(ending.status, 0);
  EXPECT_TRUE(game.host().restored());
}

}  // namespace
}  // namespace guyworld
