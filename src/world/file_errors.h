// The game's message for a file that cannot be opened, read or written.
#pragma once

#include <string>

namespace guyworld {

// `error` is the system's error number; `name` the file's, when the failure
// was its open (a missing file tells its folder apart), or empty.
const char* fileErrorMessage(int error, const std::string& name);

}  // namespace guyworld
