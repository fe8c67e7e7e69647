// Whole games on the headless host that change a World file mid-game; the
// games that are keys and an end are replays (tests/replays).
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/calibration.h"
#include "flow/game_flow.h"
#include "rules/turn.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/game.h"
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
      theGame().state.worldNumber = 1;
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
    EXPECT_EQ(theGame().state.guyFileScanned, 0);
  }
}

}  // namespace
}  // namespace guyworld
