/*
 * Asks for a World's name, then reads its file into the grid and draws it square by square in one
 * pass. The file name stays in the shared state, where the locator finds it to read the same file
 * again.
 */
#include "world/loader.h"

#include <string>

#include "display/prompt.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/text_files.h"
#include "world/tile_kinds.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

constexpr int LOADER_FILE = 1;
constexpr const char* LOAD_PROMPT = "What file do you want to load?";
constexpr const char* WAIT_MESSAGE = "Please wait, building World                        ";
constexpr std::size_t PROMPT_ERASE_WIDTH = 76;
constexpr std::size_t WAIT_ERASE_WIDTH = 51;

}  // namespace

void loadWorld() {
  // Without a World number there is nothing to load, and the grid stays as it is.
  if (theGame().state.worldNumber < 1) return;
  locate(3, 20);
  std::string answer = promptLine(LOAD_PROMPT);
  buildWorldFileName(answer,
                     theGame().state.worldNumber == 1 ? WORLD1_DEFAULT_NAME : WORLD2_DEFAULT_NAME);
  locate(3, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  locate(1, 20);
  printLine(WAIT_MESSAGE);
  openForInput(LOADER_FILE, theGame().state.worldFileName);
  // Values lie column by column in the file, and both bounds are inclusive.
  for (int column = FIRST_COLUMN; column <= theGame().grid.columnBound; ++column) {
    for (int row = FIRST_ROW; row <= theGame().grid.rowBound; ++row) {
      float value = readNumber(LOADER_FILE);
      // The cursor is set for each square, so one without a picture does not shift the next.
      drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
      setCell(column, row, value);
      // Compared as read, before rounding: 2.4 is stored as 2 but drawn as nothing.
      if (const TileKind* kind = tileKindOf(value)) drawPicture(*kind);
    }
  }
  closeFile(LOADER_FILE);
  locate(1, 20);
  printLine(std::string(WAIT_ERASE_WIDTH, ' '));
}

}  // namespace guyworld
