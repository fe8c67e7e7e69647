// Key strings by name, for files a person reads: "a", "Space", "Enter",
// "Ctrl+C", "Up", "F1", "Ctrl+End"; "Char N" and "Extended N" for the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace guyworld {

std::string keyName(const std::string& key);
// The key string of a name that keyName gives, or nothing.
std::optional<std::string> keyFromName(std::string_view name);

}  // namespace guyworld
