#include "rules/turn.h"

#include <string>

#include "controls/calibration.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "state/game_state.h"
#include "world/grid.h"
#include "world/locator.h"
#include "world/tile_kinds.h"
#include "world/world.h"

namespace guyworld {
namespace {

bool isDirectionKey(const std::string& key) {
  for (const std::string& control : ControlKeys) {
    if (!key.empty() && key == control) return true;
  }
  return false;
}

[[noreturn]] void showWinningEnd() {
  clearScreen();
  locate(12, 20);
  printLine(WINNING_MESSAGE);
  waitKey();
  endGameOver();
}

// One direction block: the move rule on the grid, its changed cells drawn
// from the DrawCursor on, a step further for each, then the ending if any.
void applyMoveRule(Move move) {
  const MoveResult result = applyMove(worldGrid(), gameState.guyPos, move);
  for (const CellChange& change : result) {
    if (&change != result.begin()) {
      DrawCursor.x += columnStep(move) * CELL_SIZE;
      DrawCursor.y += rowStep(move) * CELL_SIZE;
    }
    tileKindOf(change.tile)->draw();
  }
  if (isDeath(result.outcome)) AliveCount -= 1;
  if (result.outcome == MoveOutcome::Won) showWinningEnd();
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
  // Up, down, left, right: the order of ControlKeys and of MOVES.
  for (Move move : MOVES) {
    if (gameState.lastKey == ControlKeys[static_cast<std::size_t>(moveIndex(move))])
      applyMoveRule(move);
  }
}

}  // namespace guyworld
