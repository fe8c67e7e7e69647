// The game's one reset: main, the tests and the tools start every game with it.
#pragma once

#include "display/host.h"

namespace guyworld {

// Puts every piece of global state back to its program-start value and
// attaches the Screen to `host`: the Screen, the GameState and AliveCount,
// the grid, the DrawCursor, ControlKeys, the editor's state and the file
// table. One process (or one test binary) can so run many games, none seeing
// another's leftovers.
void resetGame(Host& host);

}  // namespace guyworld
