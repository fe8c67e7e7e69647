#include "editor/editor.h"

#include <string>

#include "display/drawing.h"
#include "display/prompt.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "flow/game_state.h"
#include "world/grid.h"
#include "world/text_files.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

constexpr int EDITOR_FILE = 2;
constexpr int MARK_COLOUR = 2;
constexpr const char* NAME_PROMPT = "What will be the name of the file (max 8 bytes)? ";
constexpr const char* LEGEND =
    "Floor=0 Wall=1 Rock=2 Hole=3 Guy=4 Ending=5 Black=6 The rest of the line=7 The rest=8 ";
constexpr const char* ASK_MESSAGE = "Give the number of the thing                             ";
constexpr std::size_t PROMPT_ERASE_WIDTH = 76;

bool isEditorKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '8';
}

// One pass of the cell steps; false when a first 7 or 8 asks for the cell again.
bool editCellPass(int column, int row) {
  DrawCursor = {column * CELL_SIZE, row * CELL_SIZE};
  setColor(MARK_COLOUR);
  plotPoint(DrawCursor.x, DrawCursor.y);
  if (gameState.lineFillActive == 0 && gameState.restFillActive == 0) gameState.editorKey.clear();
  while (!isEditorKey(gameState.editorKey)) {
    gameState.editorKey = pollKey();
    if (gameState.editorKey == ESCAPE_KEY) {
      closeAllFiles();
      endProgram();
    }
  }
  if (gameState.lineFillRequested == 1) gameState.lineFillActive = 1;
  if (gameState.restFillRequested == 1) gameState.restFillActive = 1;

  const std::string& key = gameState.editorKey;
  if (key == "0") {
    gameState.recordedCode = Floor;
    drawFloor();
  }
  if (key == "1") {
    gameState.recordedCode = Wall;
    drawWall();
  }
  if (key == "2") {
    gameState.recordedCode = Rock;
    drawRock();
  }
  if (key == "3") {
    gameState.recordedCode = Hole;
    drawHole();
  }
  // Only the first Guy is placed; a later 4 records nothing new and draws
  // nothing, so the cell gets the last code recorded.
  if (key == "4" && gameState.guyPlaced == 0) {
    gameState.recordedCode = Guy;
    drawGuy();
    gameState.guyPlaced = 1;
  }
  if (key == "5") {
    gameState.recordedCode = Ending;
    drawEnding();
  }
  if (key == "6") {
    gameState.recordedCode = Black;
    drawBlack();
  }
  if (key == "7" && gameState.lineFillRequested == 0) {
    gameState.lineFillRequested = 1;
    return false;
  }
  if (key == "8" && gameState.restFillRequested == 0) {
    gameState.restFillRequested = 1;
    return false;
  }
  return true;
}

}  // namespace

void editWorld() {
  gameState.editorKey.clear();
  gameState.recordedCode = 0;
  gameState.guyPlaced = 0;
  gameState.lineFillRequested = 0;
  gameState.lineFillActive = 0;
  gameState.restFillRequested = 0;
  gameState.restFillActive = 0;

  locate(3, 20);
  std::string answer = promptLine(NAME_PROMPT);
  buildWorldFileName(answer, EDITOR_DEFAULT_NAME);
  locate(3, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  locate(4, 1);
  printLine(std::string(PROMPT_ERASE_WIDTH, ' '));
  openForOutput(EDITOR_FILE, gameState.worldFileName);
  locate(1, 1);
  printLine(LEGEND);
  locate(3, 20);
  printLine(ASK_MESSAGE);

  for (int column = FIRST_COLUMN; column <= columnBound; ++column) {
    for (int row = FIRST_ROW; row <= rowBound; ++row) {
      while (!editCellPass(column, row)) {
      }
      writeNumberLine(EDITOR_FILE, static_cast<float>(gameState.recordedCode));
    }
    gameState.lineFillRequested = 0;
    gameState.lineFillActive = 0;
  }
  closeFile(EDITOR_FILE);
}

}  // namespace guyworld
