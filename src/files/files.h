// The one door to files, beside the Host: the game's World files, the front
// end's recordings and replays and the tools' Worlds all go through a Files.
// Three kinds stand behind it: the desktop's folder, a folder in memory (for
// headless runs, tools and tests) and the browser's. Each keeps the same few
// promises, so that the readers and writers above them (files/file_reader.h,
// files/file_writer.h) keep the rest once for everyone:
// - no call ever blocks: a FIFO, a terminal or a device opens at once or
//   fails, and a transfer that would wait says so instead;
// - a file open for writing is held against every other writer, in this
//   program or another, until it is closed;
// - opening for writing never empties a file; only truncate does, once the
//   file is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace guyworld {

enum class FileFault {
  None,
  NotFound,          // no such file
  PathNotFound,      // its folder does not exist
  BadName,           // not a name the file system takes
  PermissionDenied,  // the file system refuses the access
  AccessError,       // a folder where a file is wanted, a FIFO nobody reads, I/O errors
  TooManyFiles,      // no more files can be opened
  DiskFull,          // no room to write
  AlreadyOpen,       // another writer holds the file, here or in another program
};

enum class FileKind { Regular, Folder, Other };  // Other: a device, a FIFO, a socket

// Which file a name stands for, so that two names for one file are seen as one.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
  FileFault fault = FileFault::None;
  FileKind kind = FileKind::Regular;
  std::uint64_t size = 0;  // of a regular file
  FileIdentity identity;
};

using FileHandle = int;
constexpr FileHandle NO_FILE = -1;

struct FileOpened {
  FileHandle handle = NO_FILE;
  FileFault fault = FileFault::None;
  FileStatus status;  // of the file opened
};

// The bytes moved by one read or write; none with wouldWait when a FIFO or
// a terminal is not ready, none at the end of a file read.
struct Transfer {
  std::size_t bytes = 0;
  FileFault fault = FileFault::None;
  bool wouldWait = false;
};

class Files {
 public:
  virtual ~Files() = default;

  // What a name stands for, without opening it (opening a device may do
  // something). NotFound or PathNotFound when nothing is there.
  virtual FileStatus inspect(std::string_view name) = 0;

  virtual FileOpened openRead(std::string_view name) = 0;
  // Creates a missing file; keeps an existing one's bytes; AlreadyOpen
  // while another writer holds it.
  virtual FileOpened openWrite(std::string_view name) = 0;

  virtual Transfer read(FileHandle file, unsigned char* into, std::size_t size) = 0;
  // Appends at the end of what this handle wrote (at the start after open).
  virtual Transfer write(FileHandle file, const unsigned char* bytes, std::size_t size) = 0;
  // Sleeps until the file may be ready, a few milliseconds at most, so a
  // caller that waits checks for a break between the sleeps.
  virtual void waitReady(FileHandle file, bool forWriting) = 0;
  // Cuts a file open for writing to `size` bytes; its next write goes there.
  virtual FileFault truncate(FileHandle file, std::uint64_t size) = 0;
  // Closes the handle; a writer's fault that showed only now (a full disk
  // on a network folder) is returned.
  virtual FileFault close(FileHandle file) = 0;
};

}  // namespace guyworld
