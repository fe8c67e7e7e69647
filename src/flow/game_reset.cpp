#include "flow/game_reset.h"

#include "controls/calibration.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "editor/editor.h"
#include "state/game_state.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {

void resetGame(Host& host) {
  resetTextFiles();
  resetScreen(&host);
  resetGameState();
  resetWorldGrid();
  DrawCursor = {};
  ControlKeys = {};
  editorState = EditorState{};
}

}  // namespace guyworld
