// Whole games played along the solver's moves, for the tests that prove a
// shipped World is won through the game itself and not only by the solver.
#pragma once

#include <vector>

#include "support/game_harness.h"
#include "world/world.h"

namespace guyworld::testing {

// With the World prompt and the file name already scripted: the arrows for
// Calibration, the moves, a key for the winning message; then runs the game
// and expects it to end at that message with every key taken.
void expectWonAlong(GameHarness& game, const std::vector<Move>& moves);

}  // namespace guyworld::testing
