// The state that the game's steps share across folders. All of it is global
// and lives for the whole run, as the steps take no arguments. It sits below
// every game folder, so that each of them can reach it without reaching up
// into the game flow.
#pragma once

#include <string>

namespace guyworld {

struct CellPos {
  int column = 0;
  int row = 0;
};

struct GameState {
  int worldNumber = 0;
  std::string typedName;
  std::string worldFileName;
  // Play.
  CellPos guyPos;
  int guyFileScanned = 0;
  std::string lastKey;
};

extern GameState gameState;
extern int AliveCount;

// The GameState and AliveCount back to their program-start values; part of
// the game's one reset (resetGame).
void resetGameState();

}  // namespace guyworld
