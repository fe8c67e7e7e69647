// World file names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace guyworld {

struct World;

// A World file is named by at most this many characters before ".dat".
inline constexpr std::size_t WORLD_NAME_LIMIT = 8;
inline constexpr const char* WORLD_FILE_EXTENSION = ".dat";

inline constexpr const char* EDITOR_DEFAULT_NAME = "NoName";
inline constexpr const char* WORLD1_DEFAULT_NAME = "M1-Norm";
inline constexpr const char* WORLD2_DEFAULT_NAME = "M1-Hard";

// Sets typedName (the answer or the default) and worldFileName (its first
// eight characters and ".dat").
void buildWorldFileName(std::string_view answer, std::string_view defaultName);

// The bytes of a World file as the editor writes them: one number line for
// each playfield cell, in the cells' order.
std::string worldFileBytes(const World& world);

}  // namespace guyworld
