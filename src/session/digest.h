// The digest by which a recording names the World files a game read: SHA-256
// of the file's bytes, in lower-case hex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace guyworld {

std::string sha256Hex(std::string_view bytes);

// The digest of a file's bytes, or nothing where it cannot be read.
std::optional<std::string> fileDigest(const std::string& path);

}  // namespace guyworld
