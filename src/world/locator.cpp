/*
 * Finds the Guy by scanning the World file or the grid, column by column. Each match overwrites
 * guyPos, so the last Guy wins, and with none found the old position stays.
 */
#include "world/locator.h"

#include "display/palette.h"
#include "display/screen.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

constexpr int LOCATOR_FILE = 3;

}  // namespace

void locateGuyFromFile() {
  setColor(BRIGHT_WHITE_COLOUR);
  openForInput(LOCATOR_FILE, theGame().state.worldFileName);
  for (int column = FIRST_COLUMN; column <= theGame().grid.columnBound; ++column) {
    for (int row = FIRST_ROW; row <= theGame().grid.rowBound; ++row) {
      // Compared as read: 4.5 is no Guy here, though the grid holds it as 4.
      if (readNumber(LOCATOR_FILE) == Guy) theGame().state.guyPos = {column, row};
    }
  }
  closeFile(LOCATOR_FILE);
  // Tells the caller that the file has been scanned, so that the grid scan can follow.
  theGame().state.guyFileScanned = 1;
}

void locateGuyFromGrid() {
  for (int column = FIRST_COLUMN; column <= theGame().grid.columnBound; ++column) {
    for (int row = FIRST_ROW; row <= theGame().grid.rowBound; ++row) {
      // Cells hold rounded values, so a 4.5 in the file counts here.
      if (cellAt(column, row) == Guy) theGame().state.guyPos = {column, row};
    }
  }
}

}  // namespace guyworld
