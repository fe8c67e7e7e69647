// Arbitrary bytes as a recording or a replay, read from a file through the
// door and parsed. Nothing may crash; the file and the text must read alike;
// a message stays short whatever the input; and what was read, written out
// again, reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/memory_files.h"
#include "session/recording.h"
#include "session/recording_file.h"

namespace {

using namespace guyworld;

// The longest message: its words, the file's name and at most two input
// quotes of 60 characters and "...", escaped at four bytes a character.
constexpr std::size_t LONGEST_MESSAGE = 200 + 2 * (4 * 60 + 3);

[[noreturn]] void fault(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "recording reader: %s (%zu bytes)\n", what, bytes.size());
  std::abort();
}

bool plain(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

// Whether the names and texts of the recording survive being written out:
// a line end inside one (a last \r) is not a recording's own.
bool writable(const Recording& recording) {
  for (const RecordingEntry& entry : recording.entries) {
    if (!plain(entry.world) || !plain(entry.event.key)) return false;
  }
  for (const ReplayWorld& world : recording.worlds) {
    if (!plain(world.name)) return false;
    for (const std::string& line : world.layout) {
      if (!plain(line)) return false;
    }
  }
  for (const auto& [row, text] : recording.expected.rows) {
    if (!plain(text)) return false;
  }
  for (const auto& [name, digest] : recording.expected.files) {
    if (!plain(name)) return false;
  }
  // An end is written out whole, as a run reaches it.
  if (recording.expectsEnd &&
      (recording.expected.ending.empty() || recording.expected.pixels.empty()))
    return false;
  return plain(recording.expected.ending);
}

std::string writtenOut(const Recording& recording) {
  std::string text = recordingHeader(recording.again);
  for (const ReplayWorld& world : recording.worlds)
    text += replayWorldLines(world);
  for (const RecordingEntry& entry : recording.entries)
    text += entryLine(entry);
  if (recording.expectsEnd) text += expectedEndLines(recording.expected);
  return text;
}

bool same(const Recording& a, const Recording& b) {
  if (a.again != b.again || a.entries != b.entries || a.worlds.size() != b.worlds.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.worlds.size(); ++i) {
    if (a.worlds[i].name != b.worlds[i].name || a.worlds[i].shipped != b.worlds[i].shipped ||
        a.worlds[i].layout != b.worlds[i].layout) {
      return false;
    }
  }
  const ExpectedEnd& x = a.expected;
  const ExpectedEnd& y = b.expected;
  return a.expectsEnd == b.expectsEnd &&
         (!a.expectsEnd || (x.ending == y.ending && x.status == y.status && x.rows == y.rows &&
                            x.pixels == y.pixels && x.files == y.files));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Recording parsed;
  std::string error;
  const bool ok = parseRecording(bytes, parsed, error);
  if (!ok && error.size() > LONGEST_MESSAGE) fault("a message too long", bytes);

  MemoryFiles folder;
  folder.put("input.rec", std::string(bytes));
  Recording read;
  std::string text;
  std::string fileError;
  std::string warning;
  const bool readOk = readRecordingFile(folder, "input.rec", read, text, fileError, warning);
  if (readOk != ok) fault("the file and the text read differently", bytes);
  if (!readOk && fileError.size() > LONGEST_MESSAGE) fault("a file's message too long", bytes);
  if (!ok) return 0;
  if (!same(parsed, read)) fault("the file and the text give other recordings", bytes);
  if (parsed.cutLine > 0 && warning.empty()) fault("no warning for a cut line", bytes);

  if (!writable(parsed)) return 0;
  Recording again;
  if (!parseRecording(writtenOut(parsed), again, error)) fault(error.c_str(), bytes);
  if (!same(parsed, again)) fault("written out, it reads back otherwise", bytes);
  return 0;
}
