#include "world/world_reading.h"

#include "files/file_reader.h"
#include "world/file_errors.h"
#include "world/grid.h"
#include "world/number_text.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

// The file's bytes as the text files give them: the end, or byte 26, ends
// them; a failed read is kept as its fault.
class FileBytes {
 public:
  explicit FileBytes(FileReader& reader) : reader_(reader) {}
  int peek() {
    if (ended_) return END_OF_TEXT;
    const int byte = reader_.peek();
    if (byte == FileReader::FAULT) fault_ = reader_.fault();
    if (byte == FileReader::END || byte == FileReader::FAULT || byte == FILE_END_MARK) {
      ended_ = true;
      return END_OF_TEXT;
    }
    return byte;
  }
  void skip() { reader_.skip(); }
  FileFault fault() const { return fault_; }

 private:
  FileReader& reader_;
  bool ended_ = false;
  FileFault fault_ = FileFault::None;
};

std::optional<WorldReading> failWith(std::string* error, const char* message) {
  if (error) *error = message;
  return std::nullopt;
}

}  // namespace

std::optional<WorldReading> readWorldFile(const std::string& path, std::string* error) {
  if (path.empty()) return failWith(error, "Bad file name or number");
  FileReader reader;
  const FileFault opened = reader.open(gameFiles(), path, {}, false);
  if (opened != FileFault::None) return failWith(error, fileErrorMessage(opened));
  if (reader.status().kind == FileKind::Folder) return failWith(error, "Path/File access error");
  FileBytes bytes(reader);
  WorldReading reading;
  reading.values.reserve(PLAYFIELD_CELLS);
  const char* failure = nullptr;
  forEachPlayfieldCell([&](int column, int row) {
    float value = 0;
    if (failure) return;
    switch (readNumberField(bytes, value)) {
      case FieldRead::PastEnd:
        // A read that failed (a folder, say) is the file's fault, not its end.
        failure = bytes.fault() != FileFault::None ? fileErrorMessage(bytes.fault())
                                                   : "Input past end of file";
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
