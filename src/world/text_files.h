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
// Writes out and closes every file without a report, for an ending that has
// no screen left to show one; false when something could not be written.
bool closeAllFilesUnreported();

// Closes every file without writing anything out or reporting, and drops the
// open observer, for tests and a fresh start-up.
void resetTextFiles();

// Told the name of every file about to be opened (after the checks of the
// file number and name), for a front end that keeps account of the files a
// run reads and writes.
void setFileOpenObserver(void (*observer)(std::string_view name, bool forOutput));

}  // namespace guyworld
