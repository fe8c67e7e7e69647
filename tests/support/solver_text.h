// Text forms of the solver's values that only the tests read or write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/world.h"

namespace guyworld::testing {

// The moves of a line of U, D, L, R; nothing for any other letter.
std::optional<std::vector<Move>> parseMoves(std::string_view text);
// The layout text of a World's playfield, each line ending in LF.
std::string layoutText(const World& board);

}  // namespace guyworld::testing
