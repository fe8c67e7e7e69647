// The game's message for a file that cannot be opened, read or written.
#pragma once

#include "files/files.h"

namespace guyworld {

const char* fileErrorMessage(FileFault fault);

}  // namespace guyworld
