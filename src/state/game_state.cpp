/*
 * Holds the shared state and resets it by assigning fresh defaults.
 */
#include "state/game_state.h"

namespace guyworld {

GameState gameState;
int AliveCount = 0;

void resetGameState() {
  gameState = GameState{};
  AliveCount = 0;
}

}  // namespace guyworld
