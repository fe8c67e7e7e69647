// What the process must hold before the first World file is opened.
#pragma once

namespace guyworld {

// Opens descriptors 0, 1 and 2 on /dev/null where the game was started
// without them, so that no World file can become standard error and take a
// library's message; and ignores SIGPIPE, so that a World written to a pipe
// whose reader went away ends through the fatal error report, and SIGXFSZ,
// so that a file past the size limit is a full disk.
void prepareProcessFiles();

}  // namespace guyworld
