/*
 * Turns a recording into text and back, one line per entry. parseRecording cuts the text into
 * lines and offers each first to parseReplayLine, then to parseEntry, so replay lines may stand
 * among the entries while the entries keep their order. entryLine is the writing side of
 * parseEntry, so a change to a word or to the order of fields must be made in both. On failure the
 * Recording holds just what was read up to there.
 */
#include "session/recording.h"

#include "display/keys.h"
#include "session/replay_lines.h"

namespace guyworld {
namespace {

constexpr std::string_view FIRST_LINE = "guyworld recording";
constexpr std::size_t LONGEST_QUOTE = 60;
constexpr std::string_view AGAIN_LINE = "again";
constexpr std::string_view DIGEST_PREFIX = "sha256:";
constexpr std::size_t DIGEST_LENGTH = 64;

bool isHexDigest(std::string_view text) {
  if (text.size() != DIGEST_LENGTH) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The line is split at its first blank only, so a file name keeps the blanks inside it. On false,
// entry is left at its defaults.
bool parseEntry(std::string_view line, RecordingEntry& entry) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
  entry = {};
  if (word == "key") {
    auto key = keyFromName(rest);
    if (!key) return false;
    entry.event = {HostEventKind::Key, *key};
    return true;
  }
  // Words without a value must stand alone: "pause" is taken, "pause " with a trailing blank is
  // refused.
  const bool bare = blank == std::string_view::npos;
  if (bare && word == "modifier") {
    entry.event.kind = HostEventKind::Modifier;
    return true;
  }
  if (bare && word == "break") {
    entry.event.kind = HostEventKind::Break;
    return true;
  }
  if (bare && word == "pause") {
    entry.event.kind = HostEventKind::Pause;
    return true;
  }
  if (bare && word == "close") {
    entry.event.kind = HostEventKind::Close;
    return true;
  }
  if (word == "world") {
    // world sha256:DIGEST NAME: the name last, as it may hold blanks.
    const std::size_t nameAt = rest.find(' ');
    if (nameAt == std::string_view::npos || nameAt + 1 == rest.size()) return false;
    const std::string_view digest = rest.substr(0, nameAt);
    if (digest.substr(0, DIGEST_PREFIX.size()) != DIGEST_PREFIX) return false;
    if (!isHexDigest(digest.substr(DIGEST_PREFIX.size()))) return false;
    entry.kind = EntryKind::WorldRead;
    // The prefix is dropped here and put back by entryLine, so digest holds the 64 hex digits
    // alone.
    entry.digest = std::string(digest.substr(DIGEST_PREFIX.size()));
    entry.world = std::string(rest.substr(nameAt + 1));
    return true;
  }
  if (word == "made" && !rest.empty()) {
    entry.kind = EntryKind::WorldMade;
    entry.world = std::string(rest);
    return true;
  }
  return false;
}

}  // namespace

// Fields that the kind does not use are compared too, so they must match as well for two entries
// to be equal.
bool operator==(const RecordingEntry& a, const RecordingEntry& b) {
  return a.kind == b.kind && a.event.kind == b.event.kind && a.event.key == b.event.key &&
         a.world == b.world && a.digest == b.digest;
}

std::string recordingHeader(bool again) {
  std::string text(FIRST_LINE);
  text += '\n';
  if (again) {
    text += AGAIN_LINE;
    text += '\n';
  }
  return text;
}

std::string entryLine(const RecordingEntry& entry) {
  switch (entry.kind) {
    case EntryKind::WorldRead:
      return "world " + std::string(DIGEST_PREFIX) + entry.digest + " " + entry.world + "\n";
    case EntryKind::WorldMade:
      return "made " + entry.world + "\n";
    case EntryKind::Event:
      break;
  }
  switch (entry.event.kind) {
    case HostEventKind::Key:
      return "key " + keyName(entry.event.key) + "\n";
    case HostEventKind::Modifier:
      return "modifier\n";
    case HostEventKind::Break:
      return "break\n";
    case HostEventKind::Pause:
      return "pause\n";
    case HostEventKind::Close:
      return "close\n";
    // A lock key has no line in the format: it yields empty text.
    case HostEventKind::LockKey:
      break;
  }
  return "";
}

std::string shownInput(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string quoted;
  std::size_t shown = 0;
  for (const char character : text) {
    // The limit counts input bytes, not the characters they grow to, and the dots appear only when
    // there is a 61st byte.
    if (shown == LONGEST_QUOTE) {
      quoted += "...";
      break;
    }
    // Where char is signed, a byte above 127 would be negative and index HEX out of range without
    // this cast.
    const auto c = static_cast<unsigned char>(character);
    // A line feed, value 10, becomes \x0a. The backslash is escaped too, so that these four
    // characters typed in the input look different from a real line feed.
    if (c >= 32 && c < 127 && c != '\\') {
      quoted += character;
    } else {
      quoted += "\\x";
      quoted += HEX[c >> 4];
      quoted += HEX[c & 15];
    }
    ++shown;
  }
  return quoted;
}

bool parseRecording(std::string_view text, Recording& recording, std::string& error) {
  recording = {};
  int number = 0;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? "" : text.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // This comes before the test for a cut line, so an overlong last line is a fault even without
    // its line end. readRecordingFile searches the message for " is too long", so the wording must
    // match there.
    if (line.size() > LONGEST_RECORDING_LINE) {
      error = "line " + std::to_string(number) + " is too long";
      return false;
    }
    // Every line a game writes ends with its line end: one without is the
    // last, cut short when the disk filled, and may read as another entry.
    if (end == std::string_view::npos) {
      // If the very first line is cut, first stays true and the text is refused after the loop.
      recording.cutLine = number;
      break;
    }
    if (first) {
      if (line != FIRST_LINE) {
        error = "not a guyworld recording (its first line is not \"guyworld recording\")";
        return false;
      }
      first = false;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    // After the first entry the same word goes on to parseEntry, which refuses it.
    if (line == AGAIN_LINE && recording.entries.empty()) {
      recording.again = true;
      continue;
    }
    // The continue statements go on with the next line of the while loop; only NotOne leaves the
    // switch and reaches parseEntry.
    switch (parseReplayLine(line, recording, error)) {
      case ReplayLine::Taken:
        continue;
      case ReplayLine::Faulty:
        error = "line " + std::to_string(number) + ": " + error + ": " + shownInput(line);
        return false;
      case ReplayLine::NotOne:
        break;
    }
    RecordingEntry entry;
    if (!parseEntry(line, entry)) {
      error =
          "line " + std::to_string(number) + " is not an entry of a recording: " + shownInput(line);
      return false;
    }
    recording.entries.push_back(std::move(entry));
  }
  if (first) {
    error = "not a guyworld recording (it is empty)";
    return false;
  }
  // A layout is checked when the next World begins; the last one has no successor, so it is
  // checked here.
  error = replayLinesFault(recording);
  return error.empty();
}

}  // namespace guyworld
