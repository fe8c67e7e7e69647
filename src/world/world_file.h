// World file names.
#pragma once

#include <string_view>

namespace guyworld {

inline constexpr const char* EDITOR_DEFAULT_NAME = "NoName";
inline constexpr const char* WORLD1_DEFAULT_NAME = "M1-Norm";
inline constexpr const char* WORLD2_DEFAULT_NAME = "M1-Hard";

// Sets typedName (the answer or the default) and worldFileName (its first
// eight characters and ".dat").
void buildWorldFileName(std::string_view answer, std::string_view defaultName);

}  // namespace guyworld
