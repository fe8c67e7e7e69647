#include "rules/turn.h"

#include <string>

#include "controls/calibration.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "state/game_state.h"
#include "world/grid.h"
#include "world/locator.h"

namespace guyworld {
namespace {

constexpr const char* WINNING_MESSAGE = "You made it! Gongratulations!!!";

struct Direction {
  int dColumn;
  int dRow;
};

// Up, down, left, right: the order of ControlKeys and of the blocks.
constexpr Direction DIRECTIONS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

bool isDirectionKey(const std::string& key) {
  for (const std::string& control : ControlKeys) {
    if (!key.empty() && key == control) return true;
  }
  return false;
}

void stepDrawCursor(const Direction& direction) {
  DrawCursor.x += direction.dColumn * CELL_SIZE;
  DrawCursor.y += direction.dRow * CELL_SIZE;
}

// The Guy leaves his cell for the next one: Floor where he stood, the Guy
// there, each drawn, the DrawCursor moved along.
void stepGuy(const Direction& direction) {
  const CellPos g = gameState.guyPos;
  setCell(g.column, g.row, Floor);
  drawFloor();
  setCell(g.column + direction.dColumn, g.row + direction.dRow, Guy);
  stepDrawCursor(direction);
  drawGuy();
}

// The move rule: the tests in order, each reading the grid as the tests
// before it left it, so at most one of them acts.
void applyMoveRule(const Direction& direction) {
  const CellPos g = gameState.guyPos;
  const int nColumn = g.column + direction.dColumn;
  const int nRow = g.row + direction.dRow;
  const int bColumn = g.column + 2 * direction.dColumn;
  const int bRow = g.row + 2 * direction.dRow;

  // Nothing tests for a Wall: it stops the Guy by matching no test.
  if (cellAt(nColumn, nRow) == Floor) stepGuy(direction);
  if (cellAt(nColumn, nRow) == Rock) {
    if (cellAt(bColumn, bRow) == Floor) {
      stepGuy(direction);
      setCell(bColumn, bRow, Rock);
      stepDrawCursor(direction);
      drawRock();
    }
    if (cellAt(bColumn, bRow) == Hole) {
      stepGuy(direction);
      setCell(bColumn, bRow, Floor);
      stepDrawCursor(direction);
      drawFloor();
    }
  }
  if (cellAt(nColumn, nRow) == Hole) {
    setCell(g.column, g.row, Floor);
    drawFloor();
    AliveCount -= 1;
  }
  if (cellAt(nColumn, nRow) == Ending) {
    clearScreen();
    locate(12, 20);
    printLine(WINNING_MESSAGE);
    waitKey();
    endGameOver();
  }
  if (cellAt(nColumn, nRow) == Black) {
    AliveCount -= 1;
  }
}

}  // namespace

void resolveTurn() {
  if (gameState.guyFileScanned == 0) locateGuyFromFile();
  if (gameState.guyFileScanned == 1) locateGuyFromGrid();
  DrawCursor = {gameState.guyPos.column * CELL_SIZE, gameState.guyPos.row * CELL_SIZE};
  gameState.lastKey.clear();
  for (;;) {
    gameState.lastKey = pollKey();
    if (isDirectionKey(gameState.lastKey)) break;
    if (gameState.lastKey == keys::ESCAPE) endProgram();
  }
  for (std::size_t block = 0; block < 4; ++block) {
    if (gameState.lastKey == ControlKeys[block]) applyMoveRule(DIRECTIONS[block]);
  }
}

}  // namespace guyworld
