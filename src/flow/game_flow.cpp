/*
 * Drives a whole game from start-up to the losing screen. Each pass of the prompt loop stores a
 * World number in the shared Game and sets that World up; number 0 opens the editor and then asks
 * again, while 1 or 2 leaves the loop for control calibration and then the turns. Play lasts while
 * the shared AliveCount is at least 1.
 */
#include "flow/game_flow.h"

#include <string>

#include "controls/calibration.h"
#include "display/palette.h"
#include "display/screen.h"
#include "editor/editor.h"
#include "rules/turn.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/loader.h"

namespace guyworld {
namespace {

// The prompt and 21 blanks: it covers columns 20 to 77 of row 12.
constexpr const char* WORLD_PROMPT = "What World do you want to play (0-2)?                     ";
constexpr const char* LOSING_MESSAGE = "You fought well, but it wasn't enough";

}  // namespace

void startUp() {
  theGame().grid.rowBound = ROW_BOUND;
  theGame().grid.columnBound = COLUMN_BOUND;
  allocateWorldGrid();
  clearScreen();
  initialiseGameState();
}

void initialiseGameState() {
  // The tile codes are constants; what is left is the counters and flags.
  theGame().AliveCount = 1;
  theGame().state.guyFileScanned = 0;
  theGame().editor.guyPlaced = 0;
  theGame().editor.lineFillRequested = 0;
  theGame().editor.lineFillActive = 0;
}

void runGame() {
  startUp();
  for (;;) {
    askWorldNumber();
    setUpWorld();
    if (theGame().state.worldNumber != 0) break;
  }
  calibrateControls();
  do {
    // The first turn runs before the count is tested, so AliveCount is first looked at after it.
    resolveTurn();
  } while (theGame().AliveCount >= 1);
  showLosingEnd();
}

void askWorldNumber() {
  std::string answer;
  locate(12, 20);
  printLine(WORLD_PROMPT);
  // Keys other than the four accepted leave worldNumber as it was and are polled past.
  while (answer != keys::ESCAPE && answer != "0" && answer != "1" && answer != "2") {
    answer = pollKey();
    if (answer == keys::ESCAPE) endProgram();
    if (answer == "0") theGame().state.worldNumber = 0;
    if (answer == "1") theGame().state.worldNumber = 1;
    if (answer == "2") theGame().state.worldNumber = 2;
  }
}

void setUpWorld() {
  setGraphicsMode();
  clearScreen();
  if (theGame().state.worldNumber == 0) {
    editWorld();
    return;
  }
  loadWorld();
}

void showLosingEnd() {
  clearScreen();
  setColor(BRIGHT_WHITE_COLOUR);
  locate(12, 20);
  printLine(LOSING_MESSAGE);
  waitKey();
  endGameOver();
}

}  // namespace guyworld
