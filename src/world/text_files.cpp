#include "world/text_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/screen.h"
#include "world/file_errors.h"
#include "world/number_text.h"

namespace guyworld {
namespace {

constexpr int FIRST_FILE_NUMBER = 1;
constexpr int LAST_FILE_NUMBER = 255;
// Room for one line: every line goes to the operating system as it is
// written, so a game killed at any moment keeps every finished cell.
constexpr std::size_t WRITE_BUFFER_SIZE = 64;
constexpr std::size_t READ_BUFFER_SIZE = 16384;
constexpr int END_OF_FILE = END_OF_TEXT;
// A FIFO or a terminal with nothing to read or no room to write is waited
// for in polls this long, each after a break check.
constexpr int READY_POLL_MS = 5;

enum class FileMode { Closed, Input, Output };

struct TextFile {
  FileMode mode = FileMode::Closed;
  int descriptor = -1;
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<unsigned char> buffer;
  std::size_t start = 0;  // input: next byte to take
  std::size_t end = 0;    // input: bytes in the buffer; output: bytes waiting
  bool ended = false;     // input: the end of the file or the byte 26 was met
};

std::array<TextFile, LAST_FILE_NUMBER + 1> files;
void (*openObserver)(std::string_view, bool) = nullptr;

// ---- Failures ---------------------------------------------------------------

TextFile& openEntry(int fileNumber) {
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) {
    reportFatalError("Bad file name or number");
  }
  TextFile& file = files[static_cast<std::size_t>(fileNumber)];
  if (file.mode == FileMode::Closed) reportFatalError("Bad file name or number");
  return file;
}

// ---- Writing ----------------------------------------------------------------

// Waits a moment for a descriptor that is not ready (a FIFO, a terminal),
// after the break check: opened without blocking, such a file is waited for
// here, where a break, a close request or a stop signal still ends the game.
void waitForDescriptor(int descriptor, short events) {
  checkBreakBeforeWait();
  pollfd ready{descriptor, events, 0};
  ::poll(&ready, 1, READY_POLL_MS);
}

// Writes out the buffer; returns 0 or the error. The buffer is emptied on an
// error, so a failed write is not tried again when the files are closed.
// With `mayWait` a descriptor that has no room yet is waited for; the
// endings do not wait.
int flushBuffer(TextFile& file, bool mayWait) {
  while (file.end > 0) {
    ssize_t written = ::write(file.descriptor, file.buffer.data(), file.end);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN && mayWait) {
        waitForDescriptor(file.descriptor, POLLOUT);
        continue;
      }
      const int error = errno;
      file.end = 0;
      return error;
    }
    // What is left moves to the front, so a break during a wait leaves the
    // buffer holding exactly what is still unwritten.
    const auto done = static_cast<std::size_t>(written);
    std::copy(file.buffer.begin() + static_cast<std::ptrdiff_t>(done),
              file.buffer.begin() + static_cast<std::ptrdiff_t>(file.end), file.buffer.begin());
    file.end -= done;
  }
  return 0;
}

// Closes one entry without reporting; returns the first error of writing out.
int closeEntry(TextFile& file) {
  int error = 0;
  if (file.mode == FileMode::Output) error = flushBuffer(file, false);
  ::close(file.descriptor);
  file = TextFile{};
  return error;
}

// ---- Reading ----------------------------------------------------------------

int peekByte(TextFile& file) {
  if (file.ended) return END_OF_FILE;
  if (file.start == file.end) {
    // A file without end (a link to /dev/zero, a huge sparse file) is one
    // endless field: a break must reach it here, between the buffers.
    checkBreak();
    ssize_t got;
    while ((got = ::read(file.descriptor, file.buffer.data(), file.buffer.size())) < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) reportFatalError(fileErrorMessage(errno, {}));
      waitForDescriptor(file.descriptor, POLLIN);
    }
    file.start = 0;
    file.end = static_cast<std::size_t>(got);
    if (got == 0) {
      file.ended = true;
      return END_OF_FILE;
    }
  }
  unsigned char byte = file.buffer[file.start];
  if (byte == FILE_END_MARK) {
    file.ended = true;
    return END_OF_FILE;
  }
  return byte;
}

void skipByte(TextFile& file) {
  ++file.start;
}

// ---- Opening ----------------------------------------------------------------

TextFile& closedEntry(int fileNumber, std::string_view name) {
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) {
    reportFatalError("Bad file name or number");
  }
  TextFile& file = files[static_cast<std::size_t>(fileNumber)];
  if (file.mode != FileMode::Closed) reportFatalError("File already open");
  if (name.empty()) reportFatalError("Bad file name or number");
  if (name.find('\0') != std::string_view::npos) reportFatalError("Bad file name");
  // Every ending closes the files; the Screen is reset between runs, so the
  // closer is handed over again at every open.
  setFileCloser(closeAllFiles);
  return file;
}

void takeDescriptor(TextFile& file, FileMode mode, int descriptor, const struct stat& info) {
  file.mode = mode;
  file.descriptor = descriptor;
  file.device = info.st_dev;
  file.inode = info.st_ino;
  file.buffer.assign(mode == FileMode::Input ? READ_BUFFER_SIZE : WRITE_BUFFER_SIZE, 0);
  file.start = 0;
  file.end = 0;
  file.ended = false;
}

}  // namespace

void openForOutput(int fileNumber, std::string_view name) {
  checkBreak();
  TextFile& file = closedEntry(fileNumber, name);
  const std::string path(name);
  // Checked before the open, which would empty the file that is in use.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    for (const TextFile& other : files) {
      if (other.mode != FileMode::Closed && other.device == info.st_dev &&
          other.inode == info.st_ino) {
        reportFatalError("File already open");
      }
    }
  }
  if (openObserver) openObserver(name, true);
  // Emptied only once the lock is ours, so a World that another game is
  // writing keeps what it has.
  // Without blocking: a FIFO that nobody reads must not hold the game in
  // open(), where no break reaches it.
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) reportFatalError(fileErrorMessage(errno, path));
  const char* failure = nullptr;
  if (::fstat(descriptor, &info) != 0) {
    failure = fileErrorMessage(errno, path);
  } else if (S_ISREG(info.st_mode)) {
    // Advisory and only among writers: a game that reads the World is not
    // kept out. Held until the file is closed.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      failure = errno == EWOULDBLOCK ? "File already open" : nullptr;
    }
    if (!failure && ::ftruncate(descriptor, 0) != 0) failure = fileErrorMessage(errno, path);
  }
  if (failure) {
    ::close(descriptor);
    reportFatalError(failure);
  }
  takeDescriptor(file, FileMode::Output, descriptor, info);
}

void openForInput(int fileNumber, std::string_view name) {
  checkBreak();
  TextFile& file = closedEntry(fileNumber, name);
  const std::string path(name);
  if (openObserver) openObserver(name, false);
  // Without blocking, as for output: a FIFO without a writer opens at once.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) reportFatalError(fileErrorMessage(errno, path));
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    reportFatalError("Path/File access error");
  }
  takeDescriptor(file, FileMode::Input, descriptor, info);
}

void writeNumberLine(int fileNumber, float number) {
  checkBreak();
  TextFile& file = openEntry(fileNumber);
  if (file.mode != FileMode::Output) reportFatalError("Bad file mode");
  if (!std::isfinite(number)) reportFatalError("Overflow");
  // The buffer is empty here: every line before went out whole, or its
  // failure ended the game.
  const std::string line = numberLine(number);
  std::copy(line.begin(), line.end(), file.buffer.begin());
  file.end = line.size();
  // One write per line, before the game reads its next key.
  if (int error = flushBuffer(file, true)) reportFatalError(fileErrorMessage(error, {}));
}

float readNumber(int fileNumber) {
  checkBreak();
  TextFile& file = openEntry(fileNumber);
  if (file.mode != FileMode::Input) reportFatalError("Bad file mode");

  struct FileBytes {
    TextFile& file;
    int peek() { return peekByte(file); }
    void skip() { skipByte(file); }
  } bytes{file};
  float value = 0;
  switch (readNumberField(bytes, value)) {
    case FieldRead::PastEnd:
      reportFatalError("Input past end of file");
    case FieldRead::Overflow:
      reportFatalError("Overflow");
    case FieldRead::Value:
      break;
  }
  return value;
}

void closeFile(int fileNumber) {
  checkBreak();
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) return;
  TextFile& file = files[static_cast<std::size_t>(fileNumber)];
  if (file.mode == FileMode::Closed) return;
  if (int error = closeEntry(file)) reportFatalError(fileErrorMessage(error, {}));
}

// No break check here: the endings call it, and a break inside an ending
// would end the program a second time.
void closeAllFiles() {
  int firstError = 0;
  for (TextFile& file : files) {
    if (file.mode == FileMode::Closed) continue;
    int error = closeEntry(file);
    if (firstError == 0) firstError = error;
  }
  if (firstError != 0) reportFatalError(fileErrorMessage(firstError, {}));
}

bool closeAllFilesUnreported() {
  bool written = true;
  for (TextFile& file : files) {
    if (file.mode != FileMode::Closed && closeEntry(file) != 0) written = false;
  }
  return written;
}

void resetTextFiles() {
  for (TextFile& file : files) {
    if (file.mode != FileMode::Closed) ::close(file.descriptor);
    file = TextFile{};
  }
  openObserver = nullptr;
}

void setFileOpenObserver(void (*observer)(std::string_view name, bool forOutput)) {
  openObserver = observer;
}

}  // namespace guyworld
