#include "rules/turn.h"

#include <string>

#include "controls/calibration.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/locator.h"
#include "world/tile_kinds.h"
#include "world/world.h"

namespace guyworld {
namespace {

bool isDirectionKey(const std::string& key) {
  for (const std::string& control : theGame().ControlKeys) {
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
  const MoveResult result = applyMove(theGame().grid.world, theGame().state.guyPos, move);
  for (const CellChange& change : result) {
    if (&change != result.begin()) {
      drawCursor().x += columnStep(move) * CELL_SIZE;
      drawCursor().y += rowStep(move) * CELL_SIZE;
    }
    drawPicture(*tileKindOf(change.tile));
  }
  if (isDeath(result.outcome)) theGame().AliveCount -= 1;
  if (result.outcome == MoveOutcome::Won) showWinningEnd();
}

}  // namespace

void resolveTurn() {
  if (theGame().state.guyFileScanned == 0) locateGuyFromFile();
  if (theGame().state.guyFileScanned == 1) locateGuyFromGrid();
  drawCursor() = {theGame().state.guyPos.column * CELL_SIZE,
                  theGame().state.guyPos.row * CELL_SIZE};
  theGame().state.lastKey.clear();
  for (;;) {
    theGame().state.lastKey = pollKey();
    if (isDirectionKey(theGame().state.lastKey)) break;
    if (theGame().state.lastKey == keys::ESCAPE) endProgram();
  }
  // Up, down, left, right: the order of ControlKeys and of MOVES.
  for (Move move : MOVES) {
    if (theGame().state.lastKey == theGame().ControlKeys[static_cast<std::size_t>(moveIndex(move))])
      applyMoveRule(move);
  }
}

}  // namespace guyworld
