// Whole files through the door, for the front end and the tools: a regular
// file read up to a bound, its digest, and a file written whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_reader.h"
#include "files/files.h"

namespace guyworld {

struct WholeFile {
  FileFault fault = FileFault::None;  // of the look, the open or the read
  FileKind kind = FileKind::Regular;  // a Folder or Other is not opened
  bool tooLarge = false;              // bytes holds the first `largest`
  std::string bytes;
  bool ok() const { return fault == FileFault::None && kind == FileKind::Regular && !tooLarge; }
};

// Reads a regular file, at most `largest` bytes of it. A folder, a device or
// a FIFO is refused before it is opened, so nothing waits on it or reads it
// without end; a file swapped for one between the look and the open too.
WholeFile readRegularFile(Files& files, std::string_view name, std::uint64_t largest,
                          BreakChecks checks = {});

// The digest of a regular file of at most `largest` bytes, read in buffers.
WholeFile digestRegularFile(Files& files, std::string_view name, std::uint64_t largest,
                            BreakChecks checks = {});

// Writes the bytes as the file's whole content, once the file is held.
FileFault writeWholeFile(Files& files, std::string_view name, std::string_view bytes);

// A short text of a fault, for messages on standard error.
const char* faultText(FileFault fault);

}  // namespace guyworld
