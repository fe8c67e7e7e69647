#include "editor/editor.h"

#include "display/screen.h"
#include "flow/game_state.h"

namespace guyworld {

// Plug point: the cell-by-cell editor comes with its own change; until then
// World 0 returns straight to the World prompt.
void editWorld() {}

}  // namespace guyworld
