/*
 * Checks the storage rules of the World grid through setCell and cellAt: values and indices round
 * half to even, a value past 16 bits ends the run with an error, and a place outside the bounds
 * reads as Wall. Each test builds its grid with makeGrid inside a harness call before it touches a
 * cell. The grid lives in shared game state, so the checks can read cells after that call has
 * returned.
 */
#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameHarness;

// allocateWorldGrid takes no arguments, so the bounds are set before it runs.
void makeGrid() {
  theGame().grid.rowBound = ROW_BOUND;
  theGame().grid.columnBound = COLUMN_BOUND;
  allocateWorldGrid();
}

TEST(WorldGrid, StartsAllFloorIncludingTheOuterCells) {
  GameHarness game;
  game.call(makeGrid);
  for (int column = 0; column <= COLUMN_BOUND; ++column) {
    for (int row = 0; row <= ROW_BOUND; ++row)
      ASSERT_EQ(cellAt(column, row), Floor);
  }
}

TEST(WorldGrid, StoresValuesRoundedHalfToEven) {
  const std::vector<std::pair<double, int>> cases = {
      {2.5, 2},   {3.5, 4},       {6.4, 6},         {-0.4, 0},        {-1, -1}, {7, 7},
      {-2.5, -2}, {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {4.5, 4}};
  GameHarness game;
  game.call(makeGrid);
  for (const auto& [value, stored] : cases) {
    game.call([value = value] { setCell(10, 10, value); });
    EXPECT_EQ(cellAt(10, 10), stored) << value;
  }
}

TEST(WorldGrid, IndicesAreRoundedToo) {
  GameHarness game;
  game.call([] {
    makeGrid();
    setCell(10.5, 20.5, Rock);  // (10, 20)
  });
  EXPECT_EQ(cellAt(10, 20), Rock);
  EXPECT_EQ(cellAt(11, 21), Floor);
}

TEST(WorldGrid, ValuesOutside16BitsOverflow) {
  // 32767.5 is the near case: half to even makes it 32768, one past the top, while the 32767.4
  // stored above still fits.
  for (double value : {40000.0, -32769.0, 32767.5, 1e30}) {
    GameHarness game;
    game.host().key("k");
    ProgramEnd ending = game.run([value] {
      makeGrid();
      setCell(10, 10, value);
    });
    EXPECT_EQ(ending.kind, EndingKind::FatalError) << value;
    EXPECT_EQ(ending.message, "Overflow") << value;
  }
}

TEST(WorldGrid, OutsideTheGridReadsWallAndDropsWrites) {
  GameHarness game;
  game.call([] {
    makeGrid();
    setCell(60, 44, Rock);
    setCell(0, 0, Hole);
    for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 10}, {61, 10}, {10, -1}, {10, 45}}) {
      setCell(c, r, Guy);
    }
  });
  EXPECT_EQ(cellAt(60, 44), Rock);
  EXPECT_EQ(cellAt(0, 0), Hole);
  EXPECT_EQ(cellAt(-1, 10), Wall);
  EXPECT_EQ(cellAt(61, 10), Wall);
  EXPECT_EQ(cellAt(10, -1), Wall);
  EXPECT_EQ(cellAt(10, 45), Wall);
  // A dropped write must not land in another cell either, so the whole grid is searched for a Guy.
  int guys = 0;
  for (int column = 0; column <= COLUMN_BOUND; ++column) {
    for (int row = 0; row <= ROW_BOUND; ++row)
      guys += cellAt(column, row) == Guy;
  }
  EXPECT_EQ(guys, 0);
}

}  // namespace
}  // namespace guyworld
