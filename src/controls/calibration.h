// The four direction keys, chosen by the player before play.
#pragma once

#include <array>
#include <string>

namespace guyworld {

// Up, down, left, right.
using ControlKeySet = std::array<std::string, 4>;
extern ControlKeySet ControlKeys;

void calibrateControls();

}  // namespace guyworld
