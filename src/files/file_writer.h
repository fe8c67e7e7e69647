// A file written through the door a whole line at a time: each line goes to
// the file system at once, before the program goes on, and a line that does
// not fit (a full disk) is taken back, so the file ends with its last whole
// line. A FIFO or a terminal with no room yet is waited for in short sleeps,
// with a break check before each.
#pragma once

#include <string>
#include <string_view>

#include "files/file_reader.h"
#include "files/files.h"

namespace guyworld {

class FileWriter {
 public:
  FileWriter() = default;
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Holds the file against every other writer; its bytes are kept.
  FileFault open(Files& files, std::string_view name, BreakChecks checks);
  bool isOpen() const { return files_ != nullptr; }
  const FileStatus& status() const { return status_; }

  // Empties the file: only once it is held, so no other writer's file is cut.
  FileFault empty();
  // Writes the line (its line end included) whole, or not at all.
  FileFault writeLine(std::string_view line);
  // Writes out what a break left of a line, without waiting, and closes.
  FileFault close();

 private:
  FileFault writePending(bool mayWait);

  Files* files_ = nullptr;
  FileHandle handle_ = NO_FILE;
  FileStatus status_;
  BreakChecks checks_;
  std::string pending_;        // what a break during a wait left unwritten
  std::uint64_t written_ = 0;  // bytes in the file from this writer
};

}  // namespace guyworld
