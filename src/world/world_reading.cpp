#include "world/world_reading.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "world/file_errors.h"
#include "world/grid.h"
#include "world/number_text.h"

namespace guyworld {
namespace {

constexpr std::size_t BUFFER_SIZE = 16384;

// The file's bytes as the text files give them: the end, or byte 26, ends
// them; a failed read is kept as its error.
class FileBytes {
 public:
  explicit FileBytes(std::FILE* file) : file_(file), buffer_(BUFFER_SIZE) {}
  int peek() {
    if (ended_) return END_OF_TEXT;
    if (start_ == end_) {
      end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
      start_ = 0;
      if (end_ == 0) {
        if (std::ferror(file_)) error_ = errno;
        ended_ = true;
        return END_OF_TEXT;
      }
    }
    if (buffer_[start_] == FILE_END_MARK) {
      ended_ = true;
      return END_OF_TEXT;
    }
    return buffer_[start_];
  }
  void skip() { ++start_; }
  int error() const { return error_; }

 private:
  std::FILE* file_;
  std::vector<unsigned char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<WorldReading> failWith(std::string* error, const char* message) {
  if (error) *error = message;
  return std::nullopt;
}

}  // namespace

std::optional<WorldReading> readWorldFile(const std::string& path, std::string* error) {
  if (path.empty()) return failWith(error, "Bad file name or number");
  if (path.find('\0') != std::string::npos) return failWith(error, "Bad file name");
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return failWith(error, fileErrorMessage(errno, path));
  FileBytes bytes(file.get());
  WorldReading reading;
  reading.values.reserve(PLAYFIELD_CELLS);
  const char* failure = nullptr;
  forEachPlayfieldCell([&](int column, int row) {
    float value = 0;
    if (failure) return;
    switch (readNumberField(bytes, value)) {
      case FieldRead::PastEnd:
        // A read that failed (a folder, say) is the file's fault, not its end.
        failure = bytes.error() ? fileErrorMessage(bytes.error(), {}) : "Input past end of file";
        return;
      case FieldRead::Overflow:
        failure = "Overflow";
        return;
      case FieldRead::Value:
        break;
    }
    // Stored as the grid stores it; a value no cell can hold ends the game.
    const std::optional<std::int16_t> stored = storedCellValue(value);
    if (!stored) {
      failure = "Overflow";
      return;
    }
    reading.world.set(column, row, *stored);
    reading.values.push_back(value);
  });
  if (failure) return failWith(error, failure);
  reading.locatedCell = locateGuy(reading.world).value_or(-1);
  return reading;
}

WorldReading readingOf(const World& world) {
  WorldReading reading;
  reading.world = world;
  reading.values.reserve(PLAYFIELD_CELLS);
  forEachPlayfieldCell([&](int column, int row) {
    reading.values.push_back(static_cast<float>(world.at(column, row)));
  });
  reading.locatedCell = locateGuy(world).value_or(-1);
  return reading;
}

}  // namespace guyworld
