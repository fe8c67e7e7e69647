/*
 * Defines the shared globals and resets them by assigning fresh values, leaving grid and files to
 * their own reset functions.
 */
#include "flow/game_state.h"

#include "controls/calibration.h"
#include "display/tiles.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {

GameState gameState;
int AliveCount = 0;

void resetGameState() {
  gameState = GameState{};
  AliveCount = 0;
  resetWorldGrid();
  DrawCursor = {};
  ControlKeys = {};
  resetTextFiles();
}

}  // namespace guyworld
