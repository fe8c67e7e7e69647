// Loading a World: the prompt, the file read into the grid, every cell drawn.
#include <gtest/gtest.h>

#include "display/tiles.h"
#include "flow/game_flow.h"
#include "support/game_harness.h"
#include "support/screen_compare.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/loader.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

// Runs loadWorld against files written by each test and checks the grid, the game state and the
// screen it leaves. A test writes its World file, queues the typed answer on the harness's host,
// then runs prepare and loadWorld inside the harness. The keys must be queued first, since the
// prompt reads them during that run. Where the whole picture matters, expectedScreen draws the
// same layout by itself for comparison. Tests of a load that fails use run, which hands back how
// the program ended.
void prepare(int world) {
  startUp();
  theGame().state.worldNumber = world;
  setGraphicsMode();
  clearScreen();
}

// Indexed by cell code, so the order must follow the tile numbers: 2 is Rock and 4 is Guy.
void (*const PICTURES[7])() = {drawFloor, drawWall,   drawRock, drawHole,
                               drawGuy,   drawEnding, drawBlack};

// The screen a load of `layout` must leave: each cell's picture in file order.
// It starts a game of its own, so it resets the game state: call it last.
Framebuffer expectedScreen(const WorldLayout& layout) {
  GameHarness reference;
  reference.call([&] {
    setGraphicsMode();
    // Columns outside and rows inside is the file's order. It matters on screen because
    // neighbouring pictures share edges, so the later one decides those pixels.
    for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
      for (int row = FIRST_ROW; row <= ROW_BOUND; ++row) {
        int code = layout.at(column, row);
        // Codes with no picture leave their cell undrawn, and the check keeps the index inside
        // PICTURES.
        if (code < 0 || code > 6) continue;
        drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
        PICTURES[code]();
      }
    }
  });
  return reference.pixels();
}

WorldLayout mixedLayout() {
  WorldLayout layout(Floor);
  layout.closeBorders();
  // Starts one cell inside the grid's first column and row and stops before the last, so the
  // closed borders stay. Row 6 gets code 4, row 7 code 0 and row 8 code 3; rows 6 to 12 go through
  // all seven codes.
  for (int column = 4; column < COLUMN_BOUND; ++column) {
    for (int row = 6; row < ROW_BOUND; ++row)
      layout.set(column, row, (column * 7 + row * 3) % 7);
  }
  return layout;
}

TEST(Loader, ReadsEveryCellIntoTheGridAndDrawsIt) {
  TempFolder folder;
  const WorldLayout layout = mixedLayout();
  folder.write("mixed.dat", layout.bytes());
  GameHarness game;
  game.host().type("mixed").key(keys::ENTER);
  game.call([] {
    prepare(1);
    loadWorld();
  });
  for (int column = 0; column <= COLUMN_BOUND; ++column) {
    for (int row = 0; row <= ROW_BOUND; ++row) {
      // The file covers columns 3 to 60 and rows 5 to 44. Cells outside that must still be Floor
      // after the load.
      bool outer = column < 3 || row < 5;
      ASSERT_EQ(cellAt(column, row), outer ? Floor : layout.at(column, row))
          << column << "," << row;
    }
  }
  EXPECT_EQ(theGame().state.typedName, "mixed");
  EXPECT_EQ(theGame().state.worldFileName, "mixed.dat");
  EXPECT_TRUE(testing::sameScreen(expectedScreen(layout), game.pixels()));
}

TEST(Loader, TheDefaultsForAnEmptyAnswer) {
  for (int world : {1, 2}) {
    TempFolder folder;
    WorldLayout norm(Wall), hard(Rock);
    // Both files exist in both passes and hold different tiles, so the cell checked below shows
    // which one was really read.
    folder.write("M1-Norm.dat", norm.bytes());
    folder.write("M1-Hard.dat", hard.bytes());
    GameHarness game;
    game.host().key(keys::ENTER);
    game.call([world] {
      prepare(world);
      loadWorld();
    });
    EXPECT_EQ(theGame().state.worldFileName, world == 1 ? "M1-Norm.dat" : "M1-Hard.dat");
    EXPECT_EQ(cellAt(30, 30), world == 1 ? Wall : Rock);
  }
}

TEST(Loader, PromptAndWaitingMessageAreErasedAsTheirWidthsSay) {
  TempFolder folder;
  folder.write("abcdefgh.dat", WorldLayout(Black).bytes());
  GameHarness game;
  // Typing starts at column 50; 30 characters reach column 79, past the
  // erase of columns 1 to 76. Only the first eight make the name.
  game.host().type("abcdefgh" + std::string(19, 'x') + "END").key(keys::ENTER);
  game.call([] {
    prepare(1);
    loadWorld();
  });
  EXPECT_EQ(theGame().state.worldFileName, "abcdefgh.dat");
  // The eight name letters and nineteen x's are 27 characters, filling columns 50 to 76, the last
  // one erased. END therefore starts at 77 and survives.
  EXPECT_EQ(game.text(3, 1, 76), std::string(76, ' '));
  EXPECT_EQ(game.text(3, 77, 3), "END");
  EXPECT_EQ(game.text(1, 1, 80), std::string(80, ' '));
}

TEST(Loader, ValuesThatAreNoTileAreStoredRoundedAndNotDrawn) {
  TempFolder folder;
  std::string bytes;
  // 2320 values are 58 columns of 40 rows. The first four land in column 3, rows 5 to 8.
  for (int k = 0; k < 2320; ++k) {
    // 7 and -1 lie just outside the tile codes 0 to 6. 2.4 is stored as 2, and 4.5 as 4, since a
    // half rounds to the even number.
    const char* values[] = {" 7 \r\n", "-1 \r\n", " 2.4 \r\n", " 4.5 \r\n"};
    bytes += k < 4 ? values[k] : " 1 \r\n";
  }
  folder.write("odd.dat", bytes);
  GameHarness game;
  game.host().type("odd").key(keys::ENTER);
  game.call([] {
    prepare(1);
    loadWorld();
  });
  EXPECT_EQ(cellAt(3, 5), 7);
  EXPECT_EQ(cellAt(3, 6), -1);
  EXPECT_EQ(cellAt(3, 7), Rock);
  EXPECT_EQ(cellAt(3, 8), Guy);
  // Nothing drawn there: only the edges the Wall neighbours share remain.
  for (int row = 5; row <= 8; ++row) {
    EXPECT_EQ(game.pixel(30, row * 10), 0) << "row " << row;
    EXPECT_EQ(game.pixel(31, row * 10 - 1), 0) << "row " << row;
  }
  // Row 9 holds the first plain Wall, which shows that drawing went on after the odd values.
  EXPECT_EQ(game.pixel(30, 90), 1);
}

TEST(Loader, SeveralGuysAreAllStoredAndDrawn) {
  TempFolder folder;
  WorldLayout layout(Floor);
  layout.set(10, 10, Guy).set(20, 30, Guy).set(60, 44, Guy);
  folder.write("guys.dat", layout.bytes());
  GameHarness game;
  game.host().type("guys").key(keys::ENTER);
  game.call([] {
    prepare(2);
    loadWorld();
  });
  EXPECT_EQ(cellAt(10, 10), Guy);
  EXPECT_EQ(cellAt(20, 30), Guy);
  EXPECT_EQ(cellAt(60, 44), Guy);
  EXPECT_TRUE(testing::sameScreen(expectedScreen(layout), game.pixels()));
}

TEST(Loader, AllValuesOnOneLineLoadTheSame) {
  TempFolder folder;
  const WorldLayout layout = mixedLayout();
  // Only spaces part the values here, so the loader must read value by value, not line by line.
  std::string line;
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      line += " " + std::to_string(layout.at(column, row));
  }
  folder.write("line.dat", line + "\r\n");
  GameHarness game;
  game.host().type("line").key(keys::ENTER);
  game.call([] {
    prepare(1);
    loadWorld();
  });
  EXPECT_TRUE(testing::sameScreen(expectedScreen(layout), game.pixels()));
  EXPECT_EQ(cellAt(60, 44), layout.at(60, 44));
}

TEST(Loader, AFileCutShortFailsAfterTheCellsBeforeWereStoredAndDrawn) {
  TempFolder folder;
  std::string bytes = WorldLayout(Wall).bytes();
  // Each value takes five bytes, as in " 1 " with its line end, so 2319 * 5 keeps all but the
  // last.
  bytes.resize(2319 * 5);  // the last value, cell (60, 44), is missing
  folder.write("short.dat", bytes);
  GameHarness game;
  // The extra key answers the "Hit any key" message that a fatal error ends with.
  game.host().type("short").key(keys::ENTER).key("k");
  ProgramEnd ending = game.run([] {
    prepare(1);
    loadWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.message, "Input past end of file");
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(cellAt(60, 43), Wall);
  // The read failed before this cell was stored, so it keeps its Floor.
  EXPECT_EQ(cellAt(60, 44), Floor);
  // Cells are 10 pixels wide and high, so this is the top left corner of cell (60, 43), and the
  // next line looks at (60, 44).
  EXPECT_EQ(game.pixel(600, 430), 1);
  EXPECT_EQ(game.pixel(600, 440), 0);
}

TEST(Loader, AMissingFileFailsWithTheWaitingMessageOnTheScreen) {
  TempFolder folder;
  GameHarness game;
  game.host().type("nothere").key(keys::ENTER).key("k");
  ProgramEnd ending = game.run([] {
    prepare(1);
    loadWorld();
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.message, "File not found");
  // The message goes up before the file is opened, and the error comes before the step that would
  // erase it.
  EXPECT_EQ(game.text(1, 20, 27), "Please wait, building World");
  EXPECT_EQ(game.text(3, 1, 14), "File not found");
  EXPECT_EQ(game.text(5, 1, 31), "Hit any key to return to system");
}

TEST(Loader, WorldZeroLoadsNothing) {
  // No file is written and no key queued: loadWorld must return without asking for a name, leaving
  // the screen as prepare cleared it.
  GameHarness game;
  game.call([] {
    prepare(0);
    loadWorld();
  });
  for (std::uint8_t p : game.pixels())
    ASSERT_EQ(p, 0);
  EXPECT_EQ(theGame().state.worldFileName, "");
}

}  // namespace
}  // namespace guyworld
