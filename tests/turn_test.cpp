// The move rules: what a direction key does to the grid, the screen and
// AliveCount, for every neighbour and every direction.
#include <gtest/gtest.h>

#include "controls/calibration.h"
#include "display/tiles.h"
#include "flow/game_flow.h"
#include "rules/turn.h"
#include "support/game_harness.h"
#include "support/screen_compare.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;

struct Offset {
  int dColumn;
  int dRow;
};
const Offset OFFSETS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
const char* const DIRECTION_NAMES[4] = {"up", "down", "left", "right"};
const std::string ARROWS[4] = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};

constexpr int NOT_READ = -99;
constexpr CellPos G{30, 20};

void setUpPlay() {
  startUp();
  setGraphicsMode();
  for (int i = 0; i < 4; ++i)
    theGame().ControlKeys[static_cast<std::size_t>(i)] = ARROWS[i];
  theGame().state.guyFileScanned = 1;  // the file scan has run in an earlier turn
}

void drawAt(int column, int row, void (*picture)()) {
  drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
  picture();
}

struct Situation {
  const char* name;
  int n;  // what N holds
  int b;  // what B holds, or NOT_READ to leave it Floor
  int gAfter, nAfter, bAfter;
  // The pictures drawn, at G, N and B in that order; nullptr for none.
  void (*atG)();
  void (*atN)();
  void (*atB)();
  int aliveAfter;
};

const Situation SITUATIONS[] = {
    {"floor", Floor, NOT_READ, Floor, Guy, Floor, drawFloor, drawGuy, nullptr, 1},
    {"wall", Wall, NOT_READ, Guy, Wall, Floor, nullptr, nullptr, nullptr, 1},
    {"rock onto floor", Rock, Floor, Floor, Guy, Rock, drawFloor, drawGuy, drawRock, 1},
    {"rock into hole", Rock, Hole, Floor, Guy, Floor, drawFloor, drawGuy, drawFloor, 1},
    {"rock against wall", Rock, Wall, Guy, Rock, Wall, nullptr, nullptr, nullptr, 1},
    {"rock against rock", Rock, Rock, Guy, Rock, Rock, nullptr, nullptr, nullptr, 1},
    {"rock against ending", Rock, Ending, Guy, Rock, Ending, nullptr, nullptr, nullptr, 1},
    {"rock against black", Rock, Black, Guy, Rock, Black, nullptr, nullptr, nullptr, 1},
    {"rock against guy", Rock, Guy, Guy, Rock, Guy, nullptr, nullptr, nullptr, 1},
    {"rock against 7", Rock, 7, Guy, Rock, 7, nullptr, nullptr, nullptr, 1},
    {"hole", Hole, NOT_READ, Floor, Hole, Floor, drawFloor, nullptr, nullptr, 0},
    {"black", Black, NOT_READ, Guy, Black, Floor, nullptr, nullptr, nullptr, 0},
    {"guy", Guy, NOT_READ, Guy, Guy, Floor, nullptr, nullptr, nullptr, 1},
    {"minus one", -1, NOT_READ, Guy, -1, Floor, nullptr, nullptr, nullptr, 1},
};

TEST(MoveRules, EveryNeighbourInEveryDirection) {
  for (const Situation& s : SITUATIONS) {
    for (int d = 0; d < 4; ++d) {
      // A second Guy below or to the right of G is later in scan order, so
      // the locator would take him for G: those cases are the locator's.
      if ((s.n == Guy || s.b == Guy) && (d == 1 || d == 3)) continue;
      SCOPED_TRACE(std::string(s.name) + ", " + DIRECTION_NAMES[d]);
      const Offset o = OFFSETS[d];
      const CellPos n{G.column + o.dColumn, G.row + o.dRow};
      const CellPos b{G.column + 2 * o.dColumn, G.row + 2 * o.dRow};

      // What the screen must show: the expected pictures on a black screen.
      GameHarness reference;
      reference.call([&] {
        setGraphicsMode();
        if (s.atG) drawAt(G.column, G.row, s.atG);
        if (s.atN) drawAt(n.column, n.row, s.atN);
        if (s.atB) drawAt(b.column, b.row, s.atB);
      });
      const Framebuffer expected = reference.pixels();

      GameHarness game;
      game.host().key(ARROWS[d]);
      game.call([&] {
        setUpPlay();
        setCell(G.column, G.row, Guy);
        setCell(n.column, n.row, s.n);
        if (s.b != NOT_READ) setCell(b.column, b.row, s.b);
        resolveTurn();
      });
      EXPECT_EQ(cellAt(G.column, G.row), s.gAfter);
      EXPECT_EQ(cellAt(n.column, n.row), s.nAfter);
      EXPECT_EQ(cellAt(b.column, b.row), s.bAfter);
      EXPECT_EQ(theGame().AliveCount, s.aliveAfter);
      EXPECT_TRUE(testing::sameScreen(expected, game.pixels())) << "the pictures drawn differ";
    }
  }
}

TEST(MoveRules, ReachingAnEndingShowsOnlyTheWinningMessage) {
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(DIRECTION_NAMES[d]);
    GameHarness game;
    game.host().key(ARROWS[d]).key("any");
    ProgramEnd ending = game.run([d] {
      setUpPlay();
      setCell(G.column, G.row, Guy);
      setCell(G.column + OFFSETS[d].dColumn, G.row + OFFSETS[d].dRow, Ending);
      drawAt(G.column, G.row, drawGuy);
      resolveTurn();
    });
    EXPECT_EQ(ending.kind, EndingKind::EndProgram);
    EXPECT_EQ(ending.status, 0);
    EXPECT_TRUE(game.host().scriptEmpty());
    EXPECT_EQ(game.text(12, 20, 32), "You made it! Gongratulations!!! ");
    // The colour in force: the Guy's picture left 15.
    EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 15);
    int lit = 0;
    for (std::uint8_t p : game.pixels())
      lit += p != 0;
    int message = 0;
    for (int column = 20; column < 51; ++column) {
      for (int y = 176; y < 192; ++y) {
        for (int x = 8 * (column - 1); x < 8 * column; ++x)
          message += game.pixel(x, y) != 0;
      }
    }
    EXPECT_EQ(lit, message) << "something besides the message is on the screen";
  }
}

TEST(MoveRules, TheWinningMessageTakesTheColourOfTheLastPicture) {
  // After a push onto Floor the Rock's red is in force.
  GameHarness game;
  game.host().key(keys::RIGHT).key(keys::DOWN).key("k");
  ProgramEnd ending = game.run([] {
    setUpPlay();
    setCell(30, 20, Guy);
    setCell(31, 20, Rock);
    setCell(31, 21, Ending);
    resolveTurn();
    resolveTurn();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(textColourAt(game.pixels(), 12, 20), 4);
}

TEST(MoveRules, OtherKeysAreIgnoredAndEscapeEndsAtOnce) {
  GameHarness game;
  game.host().key("w").key(keys::F1).idle().key(keys::ESCAPE);
  ProgramEnd ending = game.run([] {
    setUpPlay();
    setCell(30, 20, Guy);
    resolveTurn();
  });
  EXPECT_EQ(ending.kind, EndingKind::EndProgram);
  EXPECT_EQ(cellAt(30, 20), Guy);
  for (std::uint8_t p : game.pixels())
    ASSERT_EQ(p, 0);
}

TEST(MoveRules, OneKeyForTwoDirectionsRunsBothBlocksInOrder) {
  // "x" is up and right: the up block moves the Guy to (30, 19), then the
  // right block works from the same G, now Floor, on the grid as up left it.
  GameHarness game;
  game.host().key("x");
  game.call([] {
    setUpPlay();
    theGame().ControlKeys = {"x", keys::DOWN, keys::LEFT, "x"};
    setCell(30, 20, Guy);
    resolveTurn();
  });
  EXPECT_EQ(cellAt(30, 19), Guy);
  EXPECT_EQ(cellAt(30, 20), Floor);
  EXPECT_EQ(cellAt(31, 20), Guy);
  // The right block drew from where the up block left the DrawCursor.
  EXPECT_EQ(drawCursor().x, 310);
  EXPECT_EQ(drawCursor().y, 190);
}

TEST(MoveRules, TheGridsEdgeStopsTheGuyAndHisRocks) {
  const std::vector<std::tuple<const char*, CellPos, int, int>> cases = {
      // N lies outside the grid and reads as Wall.
      {"guy in column 60 right", {60, 20}, 3, Wall},
      {"guy in row 44 down", {30, 44}, 1, Wall},
      {"rock in column 60 pushed right", {59, 20}, 3, Rock},
      {"rock in row 44 pushed down", {30, 43}, 1, Rock},
  };
  for (const auto& [name, g, direction, neighbour] : cases) {
    SCOPED_TRACE(name);
    GameHarness game;
    game.host().key(ARROWS[direction]);
    game.call([g = g, direction = direction, neighbour = neighbour] {
      setUpPlay();
      setCell(g.column, g.row, Guy);
      setCell(g.column + OFFSETS[direction].dColumn, g.row + OFFSETS[direction].dRow, neighbour);
      resolveTurn();
    });
    EXPECT_EQ(cellAt(g.column, g.row), Guy);
    EXPECT_EQ(cellAt(g.column + OFFSETS[direction].dColumn, g.row + OFFSETS[direction].dRow),
              neighbour);
    EXPECT_EQ(theGame().AliveCount, 1);
  }
}

TEST(MoveRules, WithNoGuyTheRulesWorkFromColumn0Row0) {
  GameHarness game;
  game.host().key(keys::RIGHT).key(keys::UP);
  game.call([] {
    setUpPlay();
    resolveTurn();  // (1, 0) is Floor: a Guy appears there
    EXPECT_EQ(cellAt(1, 0), Guy);
    EXPECT_EQ(cellAt(0, 0), Floor);
    theGame().state.guyPos = {0, 0};
    resolveTurn();  // up from (0, 0) leaves the grid: stopped
  });
  EXPECT_EQ(theGame().state.guyPos.column, 0);
  EXPECT_EQ(theGame().AliveCount, 1);
}

TEST(MoveRules, AGuyOnTheOuterCellsIsLostByTheLocator) {
  // From row 5 up onto row 4, then the next turn works from (10, 5) again.
  GameHarness game;
  game.host().key(keys::UP).key(keys::RIGHT);
  game.call([] {
    setUpPlay();
    setCell(10, 5, Guy);
    resolveTurn();
    EXPECT_EQ(cellAt(10, 4), Guy);
    EXPECT_EQ(cellAt(10, 5), Floor);
    resolveTurn();
  });
  EXPECT_EQ(theGame().state.guyPos.column, 10);
  EXPECT_EQ(theGame().state.guyPos.row, 5);
  EXPECT_EQ(cellAt(11, 5), Guy);
  EXPECT_EQ(cellAt(10, 4), Guy);
}

TEST(Locator, TheLastGuyInScanOrderStandsAndOuterCellsAreNotSearched) {
  GameHarness game;
  game.host().key("k");
  game.call([] {
    setUpPlay();
    setCell(20, 30, Guy);
    setCell(21, 6, Guy);
    setCell(21, 7, Guy);
    setCell(60, 3, Guy);  // an outer cell
    theGame().state.guyPos = {};
    theGame().ControlKeys = {"k", "k2", "k3", "k4"};
    resolveTurn();
  });
  // The Guy located is (21, 7); "k" is up, and up from him stands another Guy.
  EXPECT_EQ(theGame().state.guyPos.column, 21);
  EXPECT_EQ(theGame().state.guyPos.row, 7);
  EXPECT_EQ(cellAt(21, 7), Guy);
}

}  // namespace
}  // namespace guyworld
