// The pixel operations: lines, points, circles and fills, pixel by pixel,
// with the expected pixels worked out by hand from their stepping rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/drawing.h"
#include "display/screen.h"
#include "support/game_harness.h"
#include "support/pixel_blocks.h"
#include "support/screen_compare.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using Points = std::set<std::pair<int, int>>;
using testing::Block;
using testing::blockAt;
using testing::sameBlock;

// The framebuffer holds SCREEN_WIDTH entries per row, one row after another. Neither coordinate is
// checked, so both must lie on the screen.
int pixelAt(int x, int y) {
  return framebuffer()[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
}

// Every pixel of the screen that is not black.
Points litPixels() {
  Points lit;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      // Colour 0 counts as unlit, so a test that relies on this set has to draw in another colour.
      if (pixelAt(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

// Lists the points for a failure message in the order of the set: by x, then by y.
std::string show(const Points& points) {
  std::ostringstream out;
  for (const auto& [x, y] : points)
    out << "(" << x << "," << y << ") ";
  return out.str();
}

// A square of the screen around (cx, cy); pixels off the screen are '-'.
Block blockAround(int cx, int cy, int half) {
  // The side is 2 * half + 1, so half = 4 gives a 9 by 9 block, the size of the pictures below,
  // with (cx, cy) in its middle.
  return blockAt(cx - half, cy - half, 2 * half + 1, 2 * half + 1);
}

// Pixels outside the square of `half` around (cx, cy) that are not black.
int litOutside(int cx, int cy, int half) {
  int lit = 0;
  for (const auto& [x, y] : litPixels()) {
    // One distance beyond `half` is enough to be outside. Used beside sameBlock() with the same
    // half, this extends the check to the whole screen.
    if (std::abs(x - cx) > half || std::abs(y - cy) > half) ++lit;
  }
  return lit;
}

// Radius 4: (0,4) (1,4) (2,3) (3,3) in the first eighth, mirrored eight ways.
const Block CIRCLE_4 = {
    "...WWW...", ".WW...WW.", ".W.....W.", "W.......W", "W.......W",
    "W.......W", ".W.....W.", ".WW...WW.", "...WWW...",
};
// Radius 2: (0,2) and (1,2) mirrored eight ways, 12 pixels in all; the corners at (2,2) stay
// black.
const Block CIRCLE_2 = {
    ".........", ".........", "...WWW...", "..W...W..", "..W...W..",
    "..W...W..", "...WWW...", ".........", ".........",
};
// Radius 0: all eight mirrored points fall on the centre.
const Block CIRCLE_0 = {
    ".........", ".........", ".........", ".........", "....W....",
    ".........", ".........", ".........", ".........",
};
// CIRCLE_4 with its inside filled: 24 pixels of outline and 37 inside, 61 in all.
const Block DISC_4 = {
    "...RRR...", ".RRRRRRR.", ".RRRRRRR.", "RRRRRRRRR", "RRRRRRRRR",
    "RRRRRRRRR", ".RRRRRRR.", ".RRRRRRR.", "...RRR...",
};

// `expected` is a set, so a case states which pixels end up lit, not the order in which they are
// drawn.
struct LineCase {
  const char* name;
  double x1, y1, x2, y2;
  Points expected;
};

TEST(DrawLine, SetsExactlyThePixelsOfItsDecisionValue) {
  // The shallow line from (0, 0) to (10, 3) can be traced with e: it gains 2 * 3 = 6 per column
  // and loses 2 * 10 = 20 after a step down, which needs e > 0. At x = 1 e is 2, so y becomes 1;
  // then e is -12, -6, 0 and, at x = 5, 6, so y becomes 2; at x = 8 it is 4 and y becomes 3.
  const std::vector<LineCase> cases = {
      {"steep, right to left", 30, 52, 28, 55, {{28, 55}, {29, 54}, {30, 53}, {30, 52}}},
      {"the Guy's left leg at (100, 200)",
       100,
       202,
       98,
       205,
       {{98, 205}, {99, 204}, {100, 203}, {100, 202}}},
      {"the Guy's right leg at (100, 200)",
       100,
       202,
       103,
       205,
       {{100, 202}, {101, 203}, {102, 204}, {103, 205}}},
      {"both points equal", 7, 9, 7, 9, {{7, 9}}},
      {"horizontal, right to left", 12, 3, 8, 3, {{8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}}},
      {"vertical, upwards", 5, 20, 5, 16, {{5, 16}, {5, 17}, {5, 18}, {5, 19}, {5, 20}}},
      // e starts at 4 * 3 - 10 = 2, so the first step across already steps down.
      {"shallow, downwards",
       0,
       0,
       10,
       3,
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
      {"shallow, from the right end: drawn from the left end all the same",
       10,
       3,
       0,
       0,
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 3}}},
      {"shallow, upwards",
       0,
       10,
       10,
       7,
       {{0, 10}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 8}, {6, 8}, {7, 8}, {8, 7}, {9, 7}, {10, 7}}},
      {"steep, downwards",
       0,
       0,
       3,
       10,
       {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}, {3, 9}, {3, 10}}},
      {"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"cut at the left edge", -3, 10, 3, 10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}}},
      {"cut at the right edge",
       636,
       479,
       642,
       479,
       {{636, 479}, {637, 479}, {638, 479}, {639, 479}}},
      {"cut at the bottom edge", 5, 476, 5, 483, {{5, 476}, {5, 477}, {5, 478}, {5, 479}}},
      {"through the top left corner", -2, -2, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
      {"wholly off the screen", -10, -10, -2, -5, {}},
      {"rounded half to even", 10.5, 20.5, 12.5, 20.5, {{10, 20}, {11, 20}, {12, 20}}},
      {"rounded half to even, odd halves up", 1.5, 3.5, 1.5, 5.5, {{2, 4}, {2, 5}, {2, 6}}},
  };
  for (const LineCase& line : cases) {
    // Each case has its own game and starts from a black screen; otherwise litPixels() would also
    // return the lines of earlier cases.
    GameHarness game;
    game.call([&] {
      setGraphicsMode();
      setColor(2);
      drawLine(line.x1, line.y1, line.x2, line.y2);
    });
    const Points lit = litPixels();
    EXPECT_EQ(lit, line.expected) << line.name << "\nexpected " << show(line.expected)
                                  << "\nactual   " << show(lit);
    for (const auto& [x, y] : lit)
      EXPECT_EQ(pixelAt(x, y), 2) << line.name;
    EXPECT_EQ(foregroundColour(), 2) << line.name;
  }
}

TEST(PlotPoint, SetsTheOneRoundedPixelWhenItIsOnTheScreen) {
  struct Case {
    double x, y;
    Points expected;
  };
  // Rounding comes before the edge test: -0.5 becomes 0 and is drawn, while 639.5 becomes 640 and
  // 479.5 becomes 480, one past the last column and row, so nothing is drawn.
  const Case cases[] = {
      {2.5, 3.5, {{2, 4}}}, {-0.5, 0, {{0, 0}}}, {638.5, 478.5, {{638, 478}}},
      {639.5, 479.5, {}},   {-1, 5, {}},         {5, 480, {}},
  };
  for (const Case& point : cases) {
    GameHarness game;
    game.call([&] {
      setGraphicsMode();
      setColor(4);
      plotPoint(point.x, point.y);
    });
    const Points lit = litPixels();
    EXPECT_EQ(lit, point.expected) << point.x << ", " << point.y << ": " << show(lit);
    for (const auto& [x, y] : lit)
      EXPECT_EQ(pixelAt(x, y), 4);
  }
}

TEST(DrawCircle, RadiusOneSetsTheFourNeighboursAndNotTheCentre) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(2);
    // The centre is lit in colour 2 beforehand, so a circle that touched it would turn it to 15
    // and fail the last check.
    plotPoint(40, 47);
    drawCircle(40, 47, 1, 15);
  });
  EXPECT_EQ(litPixels(), (Points{{39, 47}, {41, 47}, {40, 46}, {40, 48}, {40, 47}}));
  EXPECT_EQ(pixelAt(39, 47), 15);
  EXPECT_EQ(pixelAt(41, 47), 15);
  EXPECT_EQ(pixelAt(40, 46), 15);
  EXPECT_EQ(pixelAt(40, 48), 15);
  EXPECT_EQ(pixelAt(40, 47), 2);
}

TEST(DrawCircle, RoundsItsRadiusHalfToEven) {
  struct Case {
    double radius;
    // A reference, so each case has to name a Block that outlives the table, as the constants
    // above do.
    const Block& expected;
  };
  // 3.5 and 4.5 both round to 4, and 1.5 and 2.5 both to 2. -0.5 rounds to 0, so it sets a single
  // pixel and is not refused as negative.
  const Case cases[] = {
      {4, CIRCLE_4},   {3.5, CIRCLE_4}, {4.5, CIRCLE_4}, {2, CIRCLE_2},
      {1.5, CIRCLE_2}, {2.5, CIRCLE_2}, {0.4, CIRCLE_0}, {-0.5, CIRCLE_0},
  };
  for (const Case& circle : cases) {
    GameHarness game;
    game.call([&] {
      setGraphicsMode();
      drawCircle(100, 100, circle.radius, 15);
    });
    const std::string what = "radius " + std::to_string(circle.radius);
    EXPECT_TRUE(sameBlock(what, circle.expected, blockAround(100, 100, 4)));
    EXPECT_EQ(litOutside(100, 100, 4), 0) << what;
  }
}

TEST(DrawCircle, DrawsInItsOwnColourAndLeavesTheForegroundAlone) {
  struct Case {
    double colour;
    int drawn;
  };
  // 14.5 rounds to the even 14. 15.5 would round to 16, which like 20 and 1000 is held at the
  // highest colour, 15.
  const Case cases[] = {{3, 3}, {14.5, 14}, {15.5, 15}, {20, 15}, {1000, 15}};
  for (const Case& circle : cases) {
    GameHarness game;
    game.call([&] {
      setGraphicsMode();
      setColor(4);
      drawCircle(100, 100, 1, circle.colour);
    });
    EXPECT_EQ(pixelAt(101, 100), circle.drawn) << circle.colour;
    EXPECT_EQ(pixelAt(100, 99), circle.drawn) << circle.colour;
    EXPECT_EQ(foregroundColour(), 4) << circle.colour;
  }
}

TEST(DrawCircle, IsCutAtTheScreensEdge) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    drawCircle(0, 0, 4, 15);
  });
  // (0, 0) is the middle of the block, so what remains is the lower right quarter of CIRCLE_4, its
  // axis pixels included.
  const Block expected = {
      "---------", "---------", "---------", "---------", "----....W",
      "----....W", "----...W.", "----..WW.", "----WW...",
  };
  EXPECT_TRUE(sameBlock("circle at (0, 0)", expected, blockAround(0, 0, 4)));
  EXPECT_EQ(litOutside(0, 0, 4), 0);
}

TEST(DrawCircle, NegativeOrHugeRadiiAreFatalErrors) {
  struct Case {
    double radius;
    const char* message;
  };
  // The rounded radius is what counts: -0.6 becomes -1 and is refused, though -0.5 passes as 0.
  // 32767.5 becomes 32768, one more than a signed 16-bit integer holds, while the 32767.4 used
  // below becomes 32767 and passes.
  const Case cases[] = {
      {-1, "Illegal function call"},
      {-0.6, "Illegal function call"},
      {32768, "Overflow"},
      {32767.5, "Overflow"},
      {1e9, "Overflow"},
  };
  for (const Case& bad : cases) {
    GameHarness game;
    // The error report waits for a key before the program ends; this is that key.
    game.host().key("k");
    ProgramEnd ending = game.run([&] {
      setGraphicsMode();
      drawCircle(100, 100, bad.radius, 15);
    });
    EXPECT_EQ(ending.kind, EndingKind::FatalError) << bad.radius;
    EXPECT_EQ(ending.message, bad.message) << bad.radius;
  }
  // The largest radius that is no error draws, here wholly off the screen.
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    drawCircle(100, 100, 32767.4, 15);
  });
  EXPECT_TRUE(litPixels().empty());
}

TEST(FloodFill, InsideARadiusFourCircleFillsExactlyTheDisc) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(4);
    // The outline has to be in the foreground colour, since the fill stops at that colour alone
    // and would paint over any other.
    drawCircle(100, 100, 4, 4);
    floodFill(100, 100);
  });
  EXPECT_TRUE(sameBlock("disc", DISC_4, blockAround(100, 100, 4)));
  EXPECT_EQ(litOutside(100, 100, 4), 0);
}

// From outside, the fill runs all round the circle but cannot get in through
// the diagonal steps of its outline.
TEST(FloodFill, AroundACircleDoesNotLeakInThroughItsDiagonalSteps) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(4);
    drawCircle(100, 100, 4, 4);
    floodFill(0, 0);
  });
  // Take the step from (101, 96) to (102, 97) in the outline: a fill that also moved diagonally
  // would slip between them, from (102, 96) outside to (101, 97) inside.
  const Block expected = {
      "RRRRRRRRR", "RRR...RRR", "RR.....RR", "R.......R", "R.......R",
      "R.......R", "RR.....RR", "RRR...RRR", "RRRRRRRRR",
  };
  EXPECT_TRUE(sameBlock("around the circle", expected, blockAround(100, 100, 4)));
  // 37 pixels lie inside the circle, 3 + 5 + 7 + 7 + 7 + 5 + 3 by rows. The outline counts as lit,
  // being in the fill colour.
  EXPECT_EQ(static_cast<int>(litPixels().size()), SCREEN_WIDTH * SCREEN_HEIGHT - 37);
}

TEST(FloodFill, StartedOnTheFillColourOrOffTheScreenChangesNothing) {
  GameHarness game;
  Framebuffer before;
  game.call([&] {
    setGraphicsMode();
    setColor(3);
    drawLine(0, 50, 639, 50);
    setColor(2);
    plotPoint(10, 10);
    // A copy taken once the line and the point are drawn, so it holds exactly what the three fills
    // must leave alone.
    before = framebuffer();
    // (10, 10) already has the fill colour 2. The other two starts lie just left of column 0 and
    // just below row 479.
    floodFill(10, 10);
    floodFill(-1, 10);
    floodFill(10, 480);
  });
  EXPECT_TRUE(testing::sameScreen(before, game.pixels()));
}

TEST(FloodFill, IsBoundedOnlyByTheFillColourAndPaintsOverTheRest) {
  // Draws in whatever the foreground colour is, so the same box is a bound in the first game and
  // merely something to paint over in the second.
  auto box = [] {
    drawLine(10, 10, 20, 10);
    drawLine(20, 10, 20, 20);
    drawLine(20, 20, 10, 20);
    drawLine(10, 20, 10, 10);
  };
  GameHarness game;
  game.call([&] {
    setGraphicsMode();
    setColor(1);
    box();
    setColor(4);
    drawLine(12, 12, 18, 18);
    setColor(15);
    plotPoint(15, 13);
    drawCircle(17, 14, 1, 1);  // a closed ring of the fill colour round (17, 14)
    setColor(1);
    floodFill(15, 15);  // starts on the red line
  });
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool inBox = x >= 10 && x <= 20 && y >= 10 && y <= 20;
      // All four neighbours of (17, 14) are in the fill colour from the start, so the fill has no
      // way in and that pixel stays black.
      const bool inRing = x == 17 && y == 14;
      ASSERT_EQ(pixelAt(x, y), inBox && !inRing ? 1 : 0) << "(" << x << ", " << y << ")";
    }
  }
  // A box of another colour is no bound: the fill covers it and the screen.
  GameHarness other;
  other.call([&] {
    setGraphicsMode();
    setColor(2);
    box();
    setColor(1);
    floodFill(15, 15);
  });
  EXPECT_EQ(std::count(other.pixels().begin(), other.pixels().end(), 1),
            SCREEN_WIDTH * SCREEN_HEIGHT);
}

TEST(FloodFill, FillsTheWholeScreen) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(1);
    floodFill(320, 240);
  });
  EXPECT_EQ(std::count(game.pixels().begin(), game.pixels().end(), 1),
            SCREEN_WIDTH * SCREEN_HEIGHT);
}

// A comb of upright lines, open at the bottom and the top in turn, makes one
// region that winds across the whole screen, until a line without a gap.
TEST(FloodFill, FollowsARegionWindingAcrossTheScreen) {
  constexpr int CLOSED_AT = 401;
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(2);
    // The lines stand on the odd columns and leave corridors one pixel wide on the even ones. x =
    // 1, 5, 9 leave row 479 open and x = 3, 7, 11 leave row 0 open, so the way leads down column
    // 0, up column 2, down column 4 and so on.
    for (int x = 1; x < SCREEN_WIDTH; x += 2) {
      // This has to be asked first: 401 / 2 = 200 is even, so the next branch would leave row 479
      // open and let the fill through.
      if (x == CLOSED_AT) {
        drawLine(x, 0, x, SCREEN_HEIGHT - 1);
      } else if ((x / 2) % 2 == 0) {
        drawLine(x, 0, x, SCREEN_HEIGHT - 2);
      } else {
        drawLine(x, 1, x, SCREEN_HEIGHT - 1);
      }
    }
    floodFill(0, 0);
  });
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    // Up to the closed line everything ends in colour 2, corridors and gaps included. Beyond it
    // only the odd columns, the lines themselves, have that colour.
    const bool reached = x < CLOSED_AT || x % 2 == 1;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      // Gaps beyond the closed line stay black: row 0 at x = 403 (403 / 2 = 201, odd) and row 479
      // at x = 405 (202, even).
      const bool gap = x > CLOSED_AT && x % 2 == 1 && y == ((x / 2) % 2 == 0 ? 479 : 0);
      ASSERT_EQ(pixelAt(x, y), reached && !gap ? 2 : 0) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(FloodFill, StopsAtADiagonalLine) {
  GameHarness game;
  game.call([] {
    setGraphicsMode();
    setColor(2);
    // The line has to end in the last row, or the fill would run round its end. The start at (400,
    // 10) has x > y, so the upper right side is the one painted.
    drawLine(0, 0, 479, 479);
    floodFill(400, 10);
  });
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      ASSERT_EQ(pixelAt(x, y), x >= y ? 2 : 0) << "(" << x << ", " << y << ")";
  }
}

// The region a fill must paint, found the plain way: every pixel not of the
// fill colour reached from the start through its four neighbours.
std::vector<std::uint8_t> referenceFill(std::vector<std::uint8_t> pixels, int x, int y,
                                        int colour) {
  const auto ink = static_cast<std::uint8_t>(colour);
  // An explicit stack instead of recursion, as a region can cover all 640 * 480 = 307200 pixels
  // and would nest calls far too deep.
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    // A copy, not a reference: pop_back() destroys the element just read.
    const auto [px, py] = todo.back();
    todo.pop_back();
    // Has to come before the index is formed: x = -1 would otherwise land on the last pixel of the
    // row above.
    if (px < 0 || px >= SCREEN_WIDTH || py < 0 || py >= SCREEN_HEIGHT) continue;
    std::uint8_t& pixel = pixels[static_cast<std::size_t>(py * SCREEN_WIDTH + px)];
    // Walls and painted pixels both stop here. A pixel can be on the stack several times, but it
    // is expanded once, which is why the loop ends.
    if (pixel == ink) continue;
    pixel = ink;
    todo.insert(todo.end(), {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}});
  }
  return pixels;
}

// Mazes of random walls: regions with holes, overhangs on both sides and runs
// that reach past the run they were found from, where a scanline fill that
// skips rows it thinks are done would leave pixels out.
TEST(FloodFill, PaintsExactlyTheRegionOnRandomWalls) {
  // With a fixed seed the same library's rand() gives the same mazes on every run, so a failing
  // round can be repeated.
  std::srand(12345);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameHarness game;
    // % and * are worked from left to right, so the share is 25, 35, 45 or 55 percent, ten rounds
    // of each.
    const int wallShare = 25 + round % 4 * 10;  // percent of pixels in the fill colour
    // The start may fall on a wall; then the fill and the reference both leave the maze as it is.
    const int startX = std::rand() % SCREEN_WIDTH;
    const int startY = std::rand() % SCREEN_HEIGHT;
    std::vector<std::uint8_t> expected;
    game.call([&] {
      setGraphicsMode();
      setColor(4);
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          const int roll = std::rand() % 100;
          // With a share of 25, rolls 0 to 24 make a wall, 25 to 34 a pixel in colour 1 to 3, and
          // the rest stay black.
          if (roll < wallShare) {
            plotPoint(x, y);
          } else if (roll < wallShare + 10) {
            // Other colours are no walls.
            setColor(1 + roll % 3);
            plotPoint(x, y);
            // Needed for the walls still to come and for the fill, which paints in the foreground
            // colour.
            setColor(4);
          }
        }
      }
      // Has to run before floodFill() changes the maze. The framebuffer is passed by value, so the
      // reference works on its own copy.
      expected = referenceFill(framebuffer(), startX, startY, 4);
      floodFill(startX, startY);
    });
    ASSERT_TRUE(framebuffer() == expected);
  }
}

struct Operation {
  const char* name;
  // A plain function pointer is enough, as the lambdas below capture nothing.
  void (*draw)();
};

// Each draws at least the pixel (301, 300) on a cleared screen.
const Operation OPERATIONS[] = {
    {"drawLine", [] { drawLine(300, 300, 310, 300); }},
    {"plotPoint", [] { plotPoint(301, 300); }},
    {"floodFill", [] { floodFill(301, 300); }},
    {"drawCircle", [] { drawCircle(300, 300, 1, 15); }},
};

TEST(DrawingOperations, ABreakRequestEndsTheProgramBeforeAnythingIsDrawn) {
  // A copy, so that the bad radius is added for this test alone. In the pause test the operation
  // carries on after the key and would end in a fatal error.
  std::vector<Operation> operations(std::begin(OPERATIONS), std::end(OPERATIONS));
  // The check comes before the radius is looked at.
  operations.push_back({"drawCircle with a bad radius", [] { drawCircle(300, 300, -1, 15); }});
  for (const Operation& operation : operations) {
    GameHarness game;
    game.call([] {
      setGraphicsMode();
      setColor(15);
    });
    // Queued after the set-up call, so that the drawing operation is what meets the request.
    game.host().breakRequest().key("k");
    bool carriedOn = false;
    ProgramEnd ending = game.run([&] {
      operation.draw();
      // Reached only if the operation returns; a break ends the program from within draw().
      carriedOn = true;
    });
    EXPECT_EQ(ending.kind, EndingKind::Break) << operation.name;
    EXPECT_FALSE(carriedOn) << operation.name;
    EXPECT_EQ(game.pixel(301, 300), 0) << operation.name;
    EXPECT_EQ(game.text(1, 1, 7), "*Break*") << operation.name;
  }
}

TEST(DrawingOperations, APauseRequestWaitsForAKeyThenDraws) {
  for (const Operation& operation : OPERATIONS) {
    GameHarness game;
    game.call([] {
      setGraphicsMode();
      setColor(15);
    });
    // The pause is to use up "p", leaving the idle step for pollKey(), which then returns an empty
    // string. A pause that left its key unread would make keyAfter "p".
    game.host().pauseRequest().key("p").idle();
    // A start value other than "", so the check below cannot pass unless pollKey() has run.
    std::string keyAfter = "not read";
    game.call([&] {
      operation.draw();
      keyAfter = pollKey();
    });
    EXPECT_EQ(game.pixel(301, 300), 15) << operation.name;
    EXPECT_EQ(keyAfter, "") << operation.name << ": the key that ends a pause is discarded";
    EXPECT_TRUE(game.host().scriptEmpty()) << operation.name;
  }
}

}  // namespace
}  // namespace guyworld
