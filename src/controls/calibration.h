// The four direction keys, chosen by the player before play, into the
// Game's ControlKeys (up, down, left, right).
#pragma once

namespace guyworld {

void calibrateControls();

}  // namespace guyworld
