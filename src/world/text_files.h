// Numbered text files, 1 to 255, through which World files are written and read.
#pragma once

#include <string_view>

namespace guyworld {

void openForOutput(int fileNumber, std::string_view name);
void openForInput(int fileNumber, std::string_view name);
void writeNumberLine(int fileNumber, float number);
float readNumber(int fileNumber);
void closeFile(int fileNumber);
void closeAllFiles();

// Closes every file without writing anything out or reporting, for tests.
void resetTextFiles();

}  // namespace guyworld
