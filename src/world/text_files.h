// Numbered text files, 1 to 255, through which World files are written and read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/files.h"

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

// Closes every file without reporting, and drops the observer, for tests
// and a fresh start-up. The files the game uses stay as they are.
void resetTextFiles();

// The files the game opens its names in: the desktop's folder, one in
// memory, the browser's. Until a program says which, an empty folder in
// memory, so that nothing touches a disk by accident. Kept across resets.
void useGameFiles(Files& files);
Files& gameFiles();

// The game's files for the guard's life, then those before it again.
class GameFilesScope {
 public:
  explicit GameFilesScope(Files& files) : previous_(gameFiles()) { useGameFiles(files); }
  ~GameFilesScope() { useGameFiles(previous_); }
  GameFilesScope(const GameFilesScope&) = delete;
  GameFilesScope& operator=(const GameFilesScope&) = delete;

 private:
  Files& previous_;
};

// A World larger than this is not named by its digest: reading the rest of
// it for one would hold the game up.
constexpr std::uint64_t LARGEST_DIGESTED_WORLD = std::uint64_t{4} << 20;

// For a front end that keeps account of the files a run reads and writes.
struct FileObserver {
  // Before every open, after the checks of the file number and the name.
  std::function<void(std::string_view name, bool forOutput)> opening;
  // With the digest of every byte of a file the game read, once it has read
  // it to its end or closed it (the rest then read for the digest). Not
  // told for a file that an ending closes half read, nor for one larger
  // than LARGEST_DIGESTED_WORLD or that cannot be read again (a FIFO).
  std::function<void(std::string_view name, const std::string& digest)> read;
};
void setFileObserver(FileObserver observer);

}  // namespace guyworld
