// The World editor: the file it writes, byte for byte, and what it draws.
#include <gtest/gtest.h>

#include "display/tiles.h"
#include "editor/editor.h"
#include "flow/game_flow.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::valueLine;

void prepare() {
  startUp();
  setGraphicsMode();
  clearScreen();
}

std::string repeatLine(int code, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += valueLine(code);
  return text;
}

// Runs the editor with the name and keys given; returns how it ended.
ProgramEnd edit(GameHarness& game, const std::string& name, const std::string& keysTyped) {
  game.host().type(name).key(keys::ENTER).type(keysTyped);
  return game.run([] {
    prepare();
    editWorld();
  });
}

int pixelAtCell(const GameHarness& game, int column, int row, int dx = 0, int dy = 0) {
  return game.pixel(column * 10 + dx, row * 10 + dy);
}

TEST(Editor, AnEmptyNameGivesNoNameAndTheRestFillWritesEveryCell) {
  TempFolder folder;
  GameHarness game;
  ProgramEnd ending = edit(game, "", "81");
  EXPECT_EQ(ending.kind, EndingKind::EndProgram) << ending.message;
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(theGame().state.worldFileName, "NoName.dat");
  const std::string bytes = folder.read("NoName.dat");
  EXPECT_EQ(bytes.size(), 2320u * 5);
  EXPECT_EQ(bytes, repeatLine(Wall, 2320));
  // A Wall picture in every playfield cell: blue from pixel 25 to 605 and 45 to 445.
  for (int y = 45; y <= 445; ++y) {
    for (int x = 25; x <= 605; ++x)
      ASSERT_EQ(game.pixel(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(game.pixel(24, 100), 0);
  EXPECT_EQ(game.pixel(606, 100), 0);
  // The editor never writes the grid.
  EXPECT_EQ(cellAt(30, 30), Floor);
}

TEST(Editor, ItsTextsStandWhereTheyShould) {
  TempFolder folder;
  GameHarness game;
  game.host().type("texts").key(keys::ENTER);
  ProgramEnd ending = game.run([] {
    prepare();
    editWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(game.text(1, 1, 80),
            "Floor=0 Wall=1 Rock=2 Hole=3 Guy=4 Ending=5 Black=6 The rest of the line=7 The r");
  EXPECT_EQ(game.text(2, 1, 7), "est=8  ");
  EXPECT_EQ(game.text(3, 1, 80),
            std::string(19, ' ') + "Give the number of the thing" + std::string(33, ' '));
  // Row 4 is erased; the first cell's green dot, at pixel (30, 50), lies in its column 4.
  EXPECT_EQ(game.text(4, 1, 3), "   ");
  EXPECT_EQ(game.text(4, 5, 76), std::string(76, ' '));
  EXPECT_EQ(pixelAtCell(game, 3, 5), 2);
  EXPECT_EQ(folder.read("texts.dat"), "");
}

TEST(Editor, TheNamePromptRunsOnIntoRowFour) {
  TempFolder folder;
  GameHarness game;
  // Typed from column 69: the name's twelfth character lands in row 4.
  game.host().type("abcdefghijklmn");
  ProgramEnd ending = game.run([] {
    prepare();
    editWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
  EXPECT_EQ(game.text(3, 20, 49), "What will be the name of the file (max 8 bytes)? ");
  EXPECT_EQ(game.text(3, 69, 12), "abcdefghijkl");
  EXPECT_EQ(game.text(4, 1, 2), "mn");
}

TEST(Editor, LineFillCoversTheRestOfTheColumnAndTheNextColumnAsksAgain) {
  TempFolder folder;
  GameHarness game;
  // Column 3: "7" "3" fills it with Holes. Column 4 asks at every cell:
  // "1" for (4, 5), then Escape at (4, 6).
  ProgramEnd ending = edit(game, "holes", "731\x1b");
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_EQ(folder.read("holes.dat"), repeatLine(Hole, 40) + valueLine(Wall));
  EXPECT_EQ(pixelAtCell(game, 3, 44), 0);  // the Hole's black disc
  EXPECT_EQ(pixelAtCell(game, 3, 44, 4, 4), 3);
  EXPECT_EQ(pixelAtCell(game, 4, 6), 2);  // the dot of the cell that waited
}

TEST(Editor, LineFillAtRow44AppliesToThatCellOnly) {
  TempFolder folder;
  GameHarness game;
  // Rows 5 to 43 of column 3 one by one, then "7" "5" at row 44, then Escape at (4, 5).
  ProgramEnd ending = edit(game, "row44", std::string(39, '0') + "75\x1b");
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(folder.read("row44.dat"), repeatLine(Floor, 39) + valueLine(Ending));
  EXPECT_EQ(theGame().editor.lineFillRequested, 0);
  EXPECT_EQ(theGame().editor.lineFillActive, 0);
}

TEST(Editor, ASecondGuyDrawsNothingAndWritesTheLastRecordedCode) {
  TempFolder folder;
  GameHarness game;
  ProgramEnd ending = edit(game, "guys",
                           "4"
                           "4"
                           "2"
                           "4"
                           "\x1b");
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(folder.read("guys.dat"),
            valueLine(Guy) + valueLine(Guy) + valueLine(Rock) + valueLine(Rock));
  // (3, 5) shows the Guy; (3, 6) and (3, 8) only their dots (and shared edges).
  EXPECT_EQ(pixelAtCell(game, 3, 5, 0, -3 + 1), 15);
  EXPECT_EQ(pixelAtCell(game, 3, 6), 2);
  EXPECT_EQ(pixelAtCell(game, 3, 6, 1, 0), 0);
  EXPECT_EQ(pixelAtCell(game, 3, 8), 2);
  EXPECT_EQ(pixelAtCell(game, 3, 7), 4);
}

TEST(Editor, FillKeysGivenTwiceWriteTheLastRecordedCodeWithOnlyTheDots) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"7 then 7", "77"}, {"7 then 8", "78"}, {"8 then 8", "88"}, {"8 then 7", "87"}};
  for (const auto& [name, keysTyped] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    GameHarness game;
    const bool wholeWorld = keysTyped != "77";
    // "1" first so the last recorded code is Wall; "7 then 7" ends at its column.
    ProgramEnd ending = edit(game, "twice", "1" + keysTyped + (wholeWorld ? "" : "\x1b"));
    EXPECT_EQ(ending.kind, EndingKind::EndProgram);
    EXPECT_TRUE(game.host().scriptEmpty());
    EXPECT_EQ(folder.read("twice.dat"), repeatLine(Wall, wholeWorld ? 2320 : 40));
    EXPECT_EQ(pixelAtCell(game, 3, 6), 2);
    EXPECT_EQ(pixelAtCell(game, 3, 6, 2, 2), 0);
    if (wholeWorld) {
      EXPECT_EQ(pixelAtCell(game, 60, 44), 2);
      EXPECT_EQ(pixelAtCell(game, 60, 44, 2, 2), 0);
    }
  }
}

TEST(Editor, FillsAtTheFirstCellWriteFloorWhenNothingWasRecorded) {
  TempFolder folder;
  GameHarness game;
  ProgramEnd ending = edit(game, "first", "88");
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(folder.read("first.dat"), repeatLine(Floor, 2320));
}

TEST(Editor, EscapeLeavesTheCellsFinishedSoFar) {
  for (int finished : {0, 40}) {
    SCOPED_TRACE(finished);
    TempFolder folder;
    GameHarness game;
    ProgramEnd ending =
        edit(game, "esc", std::string(static_cast<std::size_t>(finished), '6') + "\x1b");
    EXPECT_EQ(ending.kind, EndingKind::EndProgram);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(folder.read("esc.dat"), repeatLine(Black, finished));
  }
}

TEST(Editor, OtherKeysAreIgnoredWhileACellWaits) {
  TempFolder folder;
  GameHarness game;
  game.host()
      .type("other")
      .key(keys::ENTER)
      .key("9")
      .key(keys::UP)
      .key("a")
      .key("2")
      .key(keys::ESCAPE);
  ProgramEnd ending = game.run([] {
    prepare();
    editWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(folder.read("other.dat"), valueLine(Rock));
}

TEST(Editor, ASecondRunStartsFromItsStartValues) {
  TempFolder folder;
  GameHarness game;
  // First run: a Guy, then the rest filled with Wall. Second run: a Guy is
  // placed again and every cell asks for its key; Escape after two cells.
  game.host().type("one").key(keys::ENTER).type("481");
  game.host().type("two").key(keys::ENTER).type("40").key(keys::ESCAPE);
  ProgramEnd ending = game.run([] {
    prepare();
    editWorld();
    setGraphicsMode();
    clearScreen();
    editWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(folder.read("one.dat"), valueLine(Guy) + repeatLine(Wall, 2319));
  EXPECT_EQ(folder.read("two.dat"), valueLine(Guy) + valueLine(Floor));
}

}  // namespace
}  // namespace guyworld
