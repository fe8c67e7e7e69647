#include "world/text_files.h"

#include <array>
#include <cmath>
#include <string>

#include "display/screen.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "files/memory_files.h"
#include "world/file_errors.h"
#include "world/number_text.h"

namespace guyworld {
namespace {

constexpr int FIRST_FILE_NUMBER = 1;
constexpr int LAST_FILE_NUMBER = 255;
constexpr int END_OF_FILE = END_OF_TEXT;

enum class FileMode { Closed, Input, Output };

struct TextFile {
  FileMode mode = FileMode::Closed;
  std::string name;
  FileReader reader;
  FileWriter writer;
  bool ended = false;     // input: the end of the file or the byte 26 was met
  bool digested = false;  // input: the observer has been told its digest
};

// The game's open files, all in one place: the table of file numbers, the
// files they are opened in and who is told of them.
struct OpenFiles {
  Files* files = nullptr;
  std::array<TextFile, LAST_FILE_NUMBER + 1> table;
  FileObserver observer;
};

OpenFiles openFiles;

Files& emptyFolder() {
  static MemoryFiles folder;
  return folder;
}

const BreakChecks GAME_BREAK_CHECKS{checkBreak, checkBreakBeforeWait};

// ---- Failures ---------------------------------------------------------------

TextFile& openEntry(int fileNumber) {
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) {
    reportFatalError("Bad file name or number");
  }
  TextFile& file = openFiles.table[static_cast<std::size_t>(fileNumber)];
  if (file.mode == FileMode::Closed) reportFatalError("Bad file name or number");
  return file;
}

// Closes one entry without reporting; returns the first fault of writing out.
FileFault closeEntry(TextFile& file) {
  const FileFault fault = file.mode == FileMode::Output ? file.writer.close() : file.reader.close();
  file.mode = FileMode::Closed;
  file.name.clear();
  file.ended = false;
  file.digested = false;
  return fault;
}

// ---- Reading ----------------------------------------------------------------

// Tells the observer the digest of a file read, once: at its end, or when
// it is closed, after reading what the game left of it.
void tellDigest(TextFile& file) {
  if (file.digested || !openFiles.observer.read) return;
  file.digested = true;
  if (std::optional<std::string> digest = file.reader.wholeDigest(LARGEST_DIGESTED_WORLD)) {
    // Copies: the observer may end the game, which closes the file, and a
    // new observer may be set meanwhile.
    const std::string name = file.name;
    const auto read = openFiles.observer.read;
    read(name, *digest);
  }
}

int peekByte(TextFile& file) {
  if (file.ended) return END_OF_FILE;
  const int byte = file.reader.peek();
  if (byte == FileReader::FAULT) reportFatalError(fileErrorMessage(file.reader.fault()));
  if (byte == FileReader::END) {
    file.ended = true;
    tellDigest(file);
    return END_OF_FILE;
  }
  if (byte == FILE_END_MARK) {
    file.ended = true;
    return END_OF_FILE;
  }
  return byte;
}

void skipByte(TextFile& file) {
  file.reader.skip();
}

// ---- Opening ----------------------------------------------------------------

TextFile& closedEntry(int fileNumber, std::string_view name) {
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) {
    reportFatalError("Bad file name or number");
  }
  TextFile& file = openFiles.table[static_cast<std::size_t>(fileNumber)];
  if (file.mode != FileMode::Closed) reportFatalError("File already open");
  if (name.empty()) reportFatalError("Bad file name or number");
  if (name.find('\0') != std::string_view::npos) reportFatalError("Bad file name");
  // Every ending closes the files; the Screen is reset between runs, so the
  // closer is handed over again at every open.
  setFileCloser(closeAllFiles);
  return file;
}

bool isOpenHere(const FileIdentity& identity) {
  for (const TextFile& other : openFiles.table) {
    if (other.mode == FileMode::Input && other.reader.status().identity == identity) return true;
    if (other.mode == FileMode::Output && other.writer.status().identity == identity) return true;
  }
  return false;
}

}  // namespace

void useGameFiles(Files& files) {
  openFiles.files = &files;
}

Files& gameFiles() {
  return openFiles.files ? *openFiles.files : emptyFolder();
}

void openForOutput(int fileNumber, std::string_view name) {
  checkBreak();
  TextFile& file = closedEntry(fileNumber, name);
  // Checked before the open: a file this game reads under another number is
  // "already open" too, though only writers hold a file.
  const FileStatus looked = gameFiles().inspect(name);
  if (looked.fault == FileFault::None && isOpenHere(looked.identity)) {
    reportFatalError("File already open");
  }
  if (openFiles.observer.opening) openFiles.observer.opening(name, true);
  FileFault fault = file.writer.open(gameFiles(), name, GAME_BREAK_CHECKS);
  if (fault != FileFault::None) reportFatalError(fileErrorMessage(fault));
  // Emptied only once the file is ours, so a World that another game is
  // writing keeps what it has.
  fault = file.writer.empty();
  if (fault != FileFault::None) {
    file.writer.close();
    reportFatalError(fileErrorMessage(fault));
  }
  file.mode = FileMode::Output;
  file.name = std::string(name);
}

void openForInput(int fileNumber, std::string_view name) {
  checkBreak();
  TextFile& file = closedEntry(fileNumber, name);
  if (openFiles.observer.opening) openFiles.observer.opening(name, false);
  const FileFault fault =
      file.reader.open(gameFiles(), name, GAME_BREAK_CHECKS, openFiles.observer.read != nullptr);
  if (fault != FileFault::None) reportFatalError(fileErrorMessage(fault));
  if (file.reader.status().kind == FileKind::Folder) {
    file.reader.close();
    reportFatalError("Path/File access error");
  }
  file.mode = FileMode::Input;
  file.name = std::string(name);
}

void writeNumberLine(int fileNumber, float number) {
  checkBreak();
  TextFile& file = openEntry(fileNumber);
  if (file.mode != FileMode::Output) reportFatalError("Bad file mode");
  if (!std::isfinite(number)) reportFatalError("Overflow");
  // One write per line, before the game reads its next key.
  const FileFault fault = file.writer.writeLine(numberLine(number));
  if (fault != FileFault::None) reportFatalError(fileErrorMessage(fault));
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
  TextFile& file = openFiles.table[static_cast<std::size_t>(fileNumber)];
  if (file.mode == FileMode::Closed) return;
  // The rest of a World the game did not read to its end goes into its
  // digest before the file is closed, with the break checks of any read.
  if (file.mode == FileMode::Input) tellDigest(file);
  const FileFault fault = closeEntry(file);
  if (fault != FileFault::None) reportFatalError(fileErrorMessage(fault));
}

// No break check here: the endings call it, and a break inside an ending
// would end the program a second time.
void closeAllFiles() {
  FileFault firstFault = FileFault::None;
  for (TextFile& file : openFiles.table) {
    if (file.mode == FileMode::Closed) continue;
    const FileFault fault = closeEntry(file);
    if (firstFault == FileFault::None) firstFault = fault;
  }
  if (firstFault != FileFault::None) reportFatalError(fileErrorMessage(firstFault));
}

bool closeAllFilesUnreported() {
  bool written = true;
  for (TextFile& file : openFiles.table) {
    if (file.mode != FileMode::Closed && closeEntry(file) != FileFault::None) written = false;
  }
  return written;
}

void resetTextFiles() {
  for (TextFile& file : openFiles.table) {
    if (file.mode != FileMode::Closed) closeEntry(file);
  }
  openFiles.observer = {};
}

void setFileObserver(FileObserver observer) {
  openFiles.observer = observer;
}

}  // namespace guyworld
