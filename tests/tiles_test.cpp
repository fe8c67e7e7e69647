// The seven tile pictures, pixel by pixel, against the hand-worked blocks of
// tests/fixtures/tiles/pictures.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/drawing.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "support/game_harness.h"
#include "support/pixel_blocks.h"

namespace guyworld {
namespace {

using testing::Block;
using testing::blockAt;
using testing::GameHarness;
using testing::letterOf;
using testing::sameBlock;

// Parses the fixture file on the first call and keeps the map in a static, so later calls return
// the same blocks and references into it stay valid. A "= name" line starts a block and the lines
// below it are its pixel rows, top to bottom. If the file can't be opened the map is merely empty,
// and the failure shows up in fixture() as a missing name.
const std::map<std::string, Block>& fixtures() {
  static const std::map<std::string, Block> blocks = [] {
    std::map<std::string, Block> read;
    std::ifstream in(GUYWORLD_SOURCE_DIR "/tests/fixtures/tiles/pictures.txt");
    std::string line;
    std::string name;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      // rfind with position 0 matches only at the start of the line, so "= rock over guy" gives
      // the name "rock over guy".
      if (line.rfind("= ", 0) == 0) {
        name = line.substr(2);
        continue;
      }
      // The entry is created by its first row, so a heading without rows leaves no fixture, and a
      // heading used twice appends to the same block.
      read[name].push_back(line);
    }
    return read;
  }();
  return blocks;
}

const Block& fixture(const std::string& name) {
  auto found = fixtures().find(name);
  if (found == fixtures().end()) throw std::runtime_error("no fixture named " + name);
  return found->second;
}

struct Picture {
  const char* name;
  void (*draw)();
  int colourAfter;
};

// These values index TILE_PICTURES and both dimensions of OVER_TABLE, so the three orders must
// change together. PICTURES has to stay last because it serves as the count.
enum : std::size_t { FLOOR, WALL, ROCK, HOLE, GUY, ENDING, BLACK, PICTURES };

const std::array<Picture, PICTURES> TILE_PICTURES = {{
    {"floor", drawFloor, 3},
    {"wall", drawWall, 1},
    {"rock", drawRock, 4},
    {"hole", drawHole, 0},
    {"guy", drawGuy, 15},
    {"ending", drawEnding, 2},
    {"black", drawBlack, 0},
}};

// The fixture for each picture (row) drawn over each picture (column).
const std::array<std::array<const char*, PICTURES>, PICTURES> OVER_TABLE = {{
    // floor, wall, rock, hole, guy, ending, black underneath
    {"floor", "floor", "floor", "floor", "floor", "floor", "floor"},
    {"wall", "wall", "wall", "wall", "wall", "wall", "wall"},
    {"rock", "rock", "rock", "rock", "rock over guy", "rock", "rock"},
    {"hole", "hole", "hole", "hole", "hole over guy", "hole", "hole"},
    {"guy", "guy", "guy", "guy", "guy", "guy", "guy"},
    {"ending over floor", "ending over wall", "ending over rock", "ending over hole",
     "ending over guy", "ending", "ending"},
    {"black", "black", "black", "black over hole", "black", "ending", "black"},
}};

// Far enough from the screen's edges that the neighbours drawn at 90 and 110 are not cut off.
constexpr int CENTRE_X = 100;
constexpr int CENTRE_Y = 100;

Block centreBlock() {
  return blockAt(CENTRE_X - HALF_CELL, CENTRE_Y - HALF_CELL, 11, 11);
}

// Both bounds are inclusive, so the edge lines shared with neighbouring cells count as part of the
// centre cell.
bool insideCentreCell(int x, int y) {
  return std::abs(x - CENTRE_X) <= HALF_CELL && std::abs(y - CENTRE_Y) <= HALF_CELL;
}

// Pixels outside the centre cell that differ from `before`.
int changedOutsideCentre(const Framebuffer& before) {
  int changed = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const auto i = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
      if (!insideCentreCell(x, y) && framebuffer()[i] != before[i]) ++changed;
    }
  }
  return changed;
}

TEST(TilePictures, EachOverEachOnAClearedScreen) {
  for (std::size_t over = 0; over < PICTURES; ++over) {
    for (std::size_t under = 0; under < PICTURES; ++under) {
      const std::string what =
          std::string(TILE_PICTURES[over].name) + " over " + TILE_PICTURES[under].name;
      GameHarness game;
      game.call([&] {
        setGraphicsMode();
        // Set once for both pictures: the second lands on the first only if drawing leaves the
        // cursor in place, which the last two expectations check.
        drawCursor() = {CENTRE_X, CENTRE_Y};
        TILE_PICTURES[under].draw();
        TILE_PICTURES[over].draw();
      });
      // The row is the picture drawn last. For black over ending the table gives "ending", so the
      // ending must survive being drawn over.
      EXPECT_TRUE(sameBlock(what, fixture(OVER_TABLE[over][under]), centreBlock()));
      // An all-zero buffer stands for the cleared screen, so every lit pixel outside the cell
      // counts as a change.
      EXPECT_EQ(changedOutsideCentre(Framebuffer(game.pixels().size(), 0)), 0) << what;
      EXPECT_EQ(foregroundColour(), TILE_PICTURES[over].colourAfter) << what;
      EXPECT_EQ(drawCursor().x, CENTRE_X) << what;
      EXPECT_EQ(drawCursor().y, CENTRE_Y) << what;
    }
  }
}

// As the loader leaves them: the picture at the cell and at its eight
// neighbours, column by column and down each column. Drawing over the centre
// then redraws the edges it shares with them and touches nothing beyond.
TEST(TilePictures, EachOverEachAmongNeighboursOfTheSameKind) {
  for (std::size_t over = 0; over < PICTURES; ++over) {
    for (std::size_t under = 0; under < PICTURES; ++under) {
      const std::string what = std::string(TILE_PICTURES[over].name) + " over " +
                               TILE_PICTURES[under].name + " among neighbours";
      GameHarness game;
      Framebuffer before;
      game.call([&] {
        setGraphicsMode();
        for (int dc = -1; dc <= 1; ++dc) {
          for (int dr = -1; dr <= 1; ++dr) {
            drawCursor() = {CENTRE_X + dc * CELL_SIZE, CENTRE_Y + dr * CELL_SIZE};
            TILE_PICTURES[under].draw();
          }
        }
        // Taken after all nine pictures and before the last draw, so only what that draw alters
        // outside the centre is counted.
        before = framebuffer();
        drawCursor() = {CENTRE_X, CENTRE_Y};
        TILE_PICTURES[over].draw();
      });
      // Of all the pairs, only this one looks different among neighbours; the others must match
      // the same fixture as on a cleared screen.
      const bool guyEdgesTaken = over == ENDING && under == GUY;
      const std::string expected =
          guyEdgesTaken ? "ending over guy among guys" : OVER_TABLE[over][under];
      EXPECT_TRUE(sameBlock(what, fixture(expected), centreBlock()));
      EXPECT_EQ(changedOutsideCentre(before), 0) << what;
    }
  }
}

TEST(TilePictures, NeighboursShareTheirEdgeLine) {
  // Rows are cell offsets from the centre: row 0 is drawn at y 100, row 1 one CELL_SIZE lower.
  // first is drawn before second, whichever is higher up.
  struct Pair {
    const char* fixture;
    void (*first)();
    int firstRow;
    void (*second)();
    int secondRow;
  };
  // Both cases put the guy above the wall and differ only in drawing order, which decides whose
  // pixels remain on the shared line.
  const Pair pairs[] = {
      {"guy drawn above a wall", drawWall, 1, drawGuy, 0},
      {"wall drawn below a guy", drawGuy, 0, drawWall, 1},
  };
  for (const Pair& pair : pairs) {
    GameHarness game;
    game.call([&] {
      setGraphicsMode();
      drawCursor() = {CENTRE_X, CENTRE_Y + pair.firstRow * CELL_SIZE};
      pair.first();
      drawCursor() = {CENTRE_X, CENTRE_Y + pair.secondRow * CELL_SIZE};
      pair.second();
    });
    // Two cells of 11 rows share one line, so the block is 11 + 11 - 1 = 21 rows high.
    EXPECT_TRUE(sameBlock(pair.fixture, fixture(pair.fixture),
                          blockAt(CENTRE_X - HALF_CELL, CENTRE_Y - HALF_CELL, 11, 21)));
  }
}

// Pictures of the outer cells in column 0 or row 0 reach past the screen's
// edge; the part on the screen is the picture's own, nothing else is drawn.
TEST(TilePictures, AtColumnZeroAndRowZeroTheyAreCutAtTheEdge) {
  const DrawCursorPos places[] = {{0, 0}, {0, 100}, {100, 0}};
  for (std::size_t kind = 0; kind < PICTURES; ++kind) {
    for (DrawCursorPos place : places) {
      const std::string what = std::string(TILE_PICTURES[kind].name) + " at (" +
                               std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
      GameHarness game;
      game.call([&] {
        setGraphicsMode();
        drawCursor() = place;
        TILE_PICTURES[kind].draw();
      });
      // A copy, because the rows are edited below and the cached fixture must stay intact for
      // other cases.
      Block expected = fixture(OVER_TABLE[kind][BLACK]);
      for (int row = 0; row < 11; ++row) {
        for (int column = 0; column < 11; ++column) {
          const int x = place.x - HALF_CELL + column;
          const int y = place.y - HALF_CELL + row;
          // With place.x at 0 and a HALF_CELL of 5, columns 0 to 4 map to x -5 to -1 and become
          // '-', while column 5 is the first on the screen.
          if (x < 0 || y < 0)
            expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '-';
        }
      }
      EXPECT_TRUE(
          sameBlock(what, expected, blockAt(place.x - HALF_CELL, place.y - HALF_CELL, 11, 11)));
      // Sweeps the whole screen because a pixel written at a negative x could wrap onto the end of
      // the row above, far from the cell.
      int drawnElsewhere = 0;
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          const bool inCell =
              std::abs(x - place.x) <= HALF_CELL && std::abs(y - place.y) <= HALF_CELL;
          if (!inCell && game.pixel(x, y) != 0) ++drawnElsewhere;
        }
      }
      EXPECT_EQ(drawnElsewhere, 0) << what;
      // The colour left behind must be the same even when part of the picture is cut off.
      EXPECT_EQ(foregroundColour(), TILE_PICTURES[kind].colourAfter) << what;
    }
  }
}

}  // namespace
}  // namespace guyworld
