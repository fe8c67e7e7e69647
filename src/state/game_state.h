// The records that the game's steps share across folders. The one object
// that holds them for the whole run is the Game (world/game.h); these types
// sit below every game folder, so that each of them can name them without
// reaching up into the game flow.
#pragma once

#include <array>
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

// The World editor's flags and keys, emptied at the start of every editWorld.
struct EditorState {
  int guyPlaced = 0;
  int lineFillRequested = 0;
  int lineFillActive = 0;
  int restFillRequested = 0;
  int restFillActive = 0;
  std::string editorKey;
  int recordedCode = 0;
};

// The four direction keys of Calibration: up, down, left, right.
using ControlKeySet = std::array<std::string, 4>;

}  // namespace guyworld
