// The World editor: builds a World file cell by cell from digit keys.
#pragma once

#include <string>

namespace guyworld {

// The editor's own state, emptied at the start of every editWorld. Global like
// the rest of the game's state, so the soak can follow the editor's fills.
struct EditorState {
  int guyPlaced = 0;
  int lineFillRequested = 0;
  int lineFillActive = 0;
  int restFillRequested = 0;
  int restFillActive = 0;
  std::string editorKey;
  int recordedCode = 0;
};

extern EditorState editorState;

void editWorld();

}  // namespace guyworld
