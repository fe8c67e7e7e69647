#include "editor/editor.h"

#include <string>

#include "display/drawing.h"
#include "display/palette.h"
#include "display/prompt.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "state/game_state.h"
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
  DrawCursor = {column * CELL_SIZE, row * CELL_SIZE};
  setColor(GREEN_COLOUR);  // the current cell's dot
  plotPoint(DrawCursor.x, DrawCursor.y);
  if (editorState.lineFillActive == 0 && editorState.restFillActive == 0)
    editorState.editorKey.clear();
  while (!isEditorKey(editorState.editorKey)) {
    editorState.editorKey = pollKey();
    if (editorState.editorKey == keys::ESCAPE) {
      closeAllFiles();
      endProgram();
    }
  }
  if (editorState.lineFillRequested == 1) editorState.lineFillActive = 1;
  if (editorState.restFillRequested == 1) editorState.restFillActive = 1;

  const char key = editorState.editorKey[0];
  // Only the first Guy is placed; a later 4 records nothing new and draws
  // nothing, so the cell gets the last code recorded.
  const TileKind* kind = tileKindOfEditorKey(key);
  if (kind && !(kind->code == Guy && editorState.guyPlaced != 0)) {
    editorState.recordedCode = kind->code;
    kind->draw();
    if (kind->code == Guy) editorState.guyPlaced = 1;
  }
  if (key == LINE_FILL_KEY && editorState.lineFillRequested == 0) {
    editorState.lineFillRequested = 1;
    return false;
  }
  if (key == REST_FILL_KEY && editorState.restFillRequested == 0) {
    editorState.restFillRequested = 1;
    return false;
  }
  return true;
}

}  // namespace

EditorState editorState;

void editWorld() {
  editorState = EditorState{};

  locate(3, 20);
  std::string answer = promptLine(NAME_PROMPT);
  buildWorldFileName(answer, EDITOR_DEFAULT_NAME);
  locate(3, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  locate(4, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  openForOutput(EDITOR_FILE, gameState.worldFileName);
  locate(1, 1);
  printLine(tileLegend() + FILL_LEGEND);
  locate(3, 20);
  printLine(ASK_MESSAGE);

  for (int column = FIRST_COLUMN; column <= columnBound; ++column) {
    for (int row = FIRST_ROW; row <= rowBound; ++row) {
      while (!editCellPass(column, row)) {
      }
      writeNumberLine(EDITOR_FILE, static_cast<float>(editorState.recordedCode));
    }
    editorState.lineFillRequested = 0;
    editorState.lineFillActive = 0;
  }
  closeFile(EDITOR_FILE);
}

}  // namespace guyworld
