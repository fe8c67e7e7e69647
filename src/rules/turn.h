#pragma once

namespace guyworld {

// Shown on a cleared screen when the Guy reaches an Ending.
inline constexpr const char* WINNING_MESSAGE = "You made it! Gongratulations!!!";

void resolveTurn();

}  // namespace guyworld
