// A file read through the door a buffer at a time, so that a file without
// end (a link to /dev/zero, a huge sparse file) needs no more memory than
// one buffer and a break reaches the reader between two buffers, and a FIFO
// that has nothing yet is waited for in short sleeps with a break check
// before each. Optionally digests every byte it reads, in the same pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "files/sha256.h"

namespace guyworld {

// Where a reader or a writer lets a break end the program: both may throw.
// `betweenBuffers` is called before each read of a buffer, `beforeWait`
// before each sleep on a file that is not ready. Either may be empty.
struct BreakChecks {
  void (*betweenBuffers)() = nullptr;
  void (*beforeWait)() = nullptr;
};

class FileReader {
 public:
  static constexpr int END = -1;
  static constexpr int FAULT = -2;

  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  FileFault open(Files& files, std::string_view name, BreakChecks checks, bool digest);
  bool isOpen() const { return files_ != nullptr; }
  const FileStatus& status() const { return status_; }

  // The next byte (0 to 255) without taking it; END at the end of the file,
  // FAULT when reading failed (fault() says how).
  int peek() {
    if (start_ < end_) return buffer_[start_];
    return refill();
  }
  void skip() { ++start_; }
  FileFault fault() const { return fault_; }
  // Whether the file's last byte has been read.
  bool atEnd() const { return atEnd_; }

  // The digest of all the file's bytes: what was read, and for a regular
  // file the rest, read now up to `largest` bytes in all. Nothing when the
  // reader does not digest, the rest cannot be read (a FIFO) or the file is
  // larger. Reading the rest keeps the break checks.
  std::optional<std::string> wholeDigest(std::uint64_t largest);

  FileFault close();

 private:
  int refill();

  Files* files_ = nullptr;
  FileHandle handle_ = NO_FILE;
  FileStatus status_;
  BreakChecks checks_;
  std::vector<unsigned char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  FileFault fault_ = FileFault::None;
  std::optional<Sha256> digest_;
  std::uint64_t bytesRead_ = 0;
};

}  // namespace guyworld
