#include "world/locator.h"

#include "display/palette.h"
#include "display/screen.h"
#include "state/game_state.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

constexpr int LOCATOR_FILE = 3;

}  // namespace

void locateGuyFromFile() {
  setColor(BRIGHT_WHITE_COLOUR);
  openForInput(LOCATOR_FILE, gameState.worldFileName);
  for (int column = FIRST_COLUMN; column <= columnBound; ++column) {
    for (int row = FIRST_ROW; row <= rowBound; ++row) {
      // Compared as read: 4.5 is no Guy here, though the grid holds it as 4.
      if (readNumber(LOCATOR_FILE) == Guy) gameState.guyPos = {column, row};
    }
  }
  closeFile(LOCATOR_FILE);
  gameState.guyFileScanned = 1;
}

void locateGuyFromGrid() {
  for (int column = FIRST_COLUMN; column <= columnBound; ++column) {
    for (int row = FIRST_ROW; row <= rowBound; ++row) {
      if (cellAt(column, row) == Guy) gameState.guyPos = {column, row};
    }
  }
}

}  // namespace guyworld
