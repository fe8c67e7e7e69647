// The state that the game's steps share. All of it is global and lives for
// the whole run, as the steps take no arguments.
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
  // The World editor's state.
  int guyPlaced = 0;
  int lineFillRequested = 0;
  int lineFillActive = 0;
  int restFillRequested = 0;
  int restFillActive = 0;
  std::string editorKey;
  int recordedCode = 0;
  // Play.
  CellPos guyPos;
  int guyFileScanned = 0;
  std::string lastKey;
};

extern GameState gameState;
extern int AliveCount;

// Puts every piece of global game state back to its program-start value:
// the GameState, AliveCount, the grid, the DrawCursor, ControlKeys and the
// file table. Tests call it so that no game sees another's leftovers.
void resetGameState();

}  // namespace guyworld
