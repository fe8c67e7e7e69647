// The game's one reset: main, the tests and the tools start every game with it.
#pragma once

#include "display/host.h"

namespace guyworld {

// Puts the whole run back to its program-start state and attaches the Screen
// to `host`: the file door closes every file, the Screen starts afresh (the
// DrawCursor with it), and the Game is a fresh one. One process (or one test
// binary) can so run many games, none seeing another's leftovers.
void resetGame(Host& host);

}  // namespace guyworld
