// Prompted input of one typed line.
#pragma once

#include <string>
#include <string_view>

namespace guyworld {

std::string promptLine(std::string_view prompt);

}  // namespace guyworld
