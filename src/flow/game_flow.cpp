#include "flow/game_flow.h"

#include <string>

#include "controls/calibration.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "flow/game_state.h"
#include "rules/turn.h"
#include "world/grid.h"
#include "world/loader.h"

namespace guyworld {
namespace {

// The prompt and 21 blanks: it covers columns 20 to 77 of row 12.
constexpr const char* WORLD_PROMPT = "What World do you want to play (0-2)?                     ";
constexpr const char* LOSING_MESSAGE = "You fought well, but it wasn't enough";

}  // namespace

void startUp() {
  rowBound = 44;
  columnBound = 60;
  allocateWorldGrid();
  clearScreen();
  initialiseGameState();
}

void runGame() {
  startUp();
  for (;;) {
    askWorldNumber();
    setUpWorld();
    if (gameState.worldNumber != 0) break;
  }
  calibrateControls();
  do {
    resolveTurn();
  } while (AliveCount >= 1);
  showLosingEnd();
}

void askWorldNumber() {
  std::string answer;
  locate(12, 20);
  printLine(WORLD_PROMPT);
  while (answer != ESCAPE_KEY && answer != "0" && answer != "1" && answer != "2") {
    answer = pollKey();
    if (answer == ESCAPE_KEY) endProgram();
    if (answer == "0") gameState.worldNumber = 0;
    if (answer == "1") gameState.worldNumber = 1;
    if (answer == "2") gameState.worldNumber = 2;
  }
}

void setUpWorld() {
  setGraphicsMode();
  clearScreen();
  if (gameState.worldNumber == 0) {
    editWorld();
    return;
  }
  loadWorld();
}

void showLosingEnd() {
  clearScreen();
  setColor(15);
  locate(12, 20);
  printLine(LOSING_MESSAGE);
  waitKey();
  endGameOver();
}

}  // namespace guyworld
