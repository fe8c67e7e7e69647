#include "world/text_files.h"

#include "display/screen.h"

namespace guyworld {

// Placeholder until the numbered file services land.
void openForOutput(int, std::string_view) { reportFatalError("Illegal function call"); }
void openForInput(int, std::string_view) { reportFatalError("Illegal function call"); }
void writeNumberLine(int, float) {}
float readNumber(int) { return 0; }
void closeFile(int) {}
void closeAllFiles() {}
void resetTextFiles() {}

}  // namespace guyworld
