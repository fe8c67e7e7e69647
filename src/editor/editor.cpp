/*
 * Asks for a file name, then walks the grid column by column, drawing the tile chosen for each
 * cell and writing its code as one line of the file. editCellPass handles one key choice and
 * editWorld repeats it until the cell is settled. The fill flags and the last key live in the
 * game's editor state, which is how a choice carries over from cell to cell.
 */
#include "editor/editor.h"

#include <string>

#include "display/drawing.h"
#include "display/palette.h"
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

constexpr int EDITOR_FILE = 2;
constexpr const char* NAME_PROMPT = "What will be the name of the file (max 8 bytes)? ";
// After the tile kinds, the two fill commands.
constexpr const char* FILL_LEGEND = "The rest of the line=7 The rest=8 ";
constexpr char LINE_FILL_KEY = '7';
constexpr char REST_FILL_KEY = '8';
constexpr const char* ASK_MESSAGE = "Give the number of the thing                             ";
constexpr std::size_t PROMPT_ERASE_WIDTH = 76;

bool isEditorKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '8';
}

// One pass of the cell steps; false when a first 7 or 8 asks for the cell again.
bool editCellPass(int column, int row) {
  drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
  setColor(GREEN_COLOUR);  // the current cell's dot
  plotPoint(drawCursor().x, drawCursor().y);
  // Outside a fill each pass needs a new key. During a fill the old key stays, so the wait below
  // is skipped and the same tile is used again.
  if (theGame().editor.lineFillActive == 0 && theGame().editor.restFillActive == 0)
    theGame().editor.editorKey.clear();
  while (!isEditorKey(theGame().editor.editorKey)) {
    theGame().editor.editorKey = pollKey();
    // Escape is noticed only while waiting for a key, not while a fill runs. The file then ends
    // with the last finished cell.
    if (theGame().editor.editorKey == keys::ESCAPE) {
      closeAllFiles();
      endProgram();
    }
  }
  // A requested fill becomes active only once the next key is in. Pressing 7 and then 1 thus
  // repeats the 1; activating at the 7 would keep the 7 as the repeated key.
  if (theGame().editor.lineFillRequested == 1) theGame().editor.lineFillActive = 1;
  if (theGame().editor.restFillRequested == 1) theGame().editor.restFillActive = 1;

  const char key = theGame().editor.editorKey[0];
  // Only the first Guy is placed; a later 4 records nothing new and draws
  // nothing, so the cell gets the last code recorded.
  const TileKind* kind = tileKindOfEditorKey(key);
  if (kind && !(kind->code == Guy && theGame().editor.guyPlaced != 0)) {
    theGame().editor.recordedCode = kind->code;
    drawPicture(*kind);
    if (kind->code == Guy) theGame().editor.guyPlaced = 1;
  }
  if (key == LINE_FILL_KEY && theGame().editor.lineFillRequested == 0) {
    theGame().editor.lineFillRequested = 1;
    return false;
  }
  if (key == REST_FILL_KEY && theGame().editor.restFillRequested == 0) {
    theGame().editor.restFillRequested = 1;
    return false;
  }
  return true;
}

}  // namespace

void editWorld() {
  theGame().editor = EditorState{};

  locate(3, 20);
  std::string answer = promptLine(NAME_PROMPT);
  buildWorldFileName(answer, EDITOR_DEFAULT_NAME);
  locate(3, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  // The 49-character prompt starts at column 20, so the answer begins at column 69 and one longer
  // than 12 characters runs on into row 4.
  locate(4, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  openForOutput(EDITOR_FILE, theGame().state.worldFileName);
  locate(1, 1);
  printLine(tileLegend() + FILL_LEGEND);
  locate(3, 20);
  printLine(ASK_MESSAGE);

  // Rows run inside columns, so the file lists a whole column from top to bottom before the next,
  // and a line fill covers the rest of a column.
  for (int column = FIRST_COLUMN; column <= theGame().grid.columnBound; ++column) {
    for (int row = FIRST_ROW; row <= theGame().grid.rowBound; ++row) {
      while (!editCellPass(column, row)) {
      }
      writeNumberLine(EDITOR_FILE, static_cast<float>(theGame().editor.recordedCode));
    }
    // Only the line fill stops at the column's end; the rest fill keeps its flags and runs to the
    // last cell.
    theGame().editor.lineFillRequested = 0;
    theGame().editor.lineFillActive = 0;
  }
  closeFile(EDITOR_FILE);
}

}  // namespace guyworld
