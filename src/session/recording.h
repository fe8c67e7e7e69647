// A recorded game: the events the game took, in order, and the World files it
// read (with their digests) and made, where they came in the game. A replay,
// the regression form of a game, is a recording that also names the Worlds to
// start from and the end it must reach (docs/replays.md).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/host.h"

namespace guyworld {

enum class EntryKind { Event, WorldRead, WorldMade };

struct RecordingEntry {
  EntryKind kind = EntryKind::Event;
  HostEvent event;     // for Event: a key, a modifier, a break, pause or close request
  std::string world;   // for WorldRead and WorldMade: the file's name as the game opened it
  std::string digest;  // for WorldRead: the digest of the bytes read
};

bool operator==(const RecordingEntry& a, const RecordingEntry& b);

// A World that a replay puts in its folder before the game starts: a shipped
// World's bytes, or a layout of 40 lines of 58 legend characters.
struct ReplayWorld {
  std::string name;     // the file's name in the folder, such as "test.dat"
  std::string shipped;  // the shipped World copied, such as "M1-Norm.dat"; or empty
  std::vector<std::string> layout;
};

// How a replay is expected to end: the ending, the exit status, the text rows
// of the last screen (those not listed are blank), a digest of its pixels and
// a digest of each file written.
struct ExpectedEnd {
  std::string ending;  // the ending's name: EndProgram, FatalError, Break, KeysExhausted
  int status = 0;
  std::vector<std::pair<int, std::string>> rows;  // row, text without trailing blanks
  std::string pixels;
  std::vector<std::pair<std::string, std::string>> files;  // name, digest
};

struct Recording {
  bool again = false;  // made with --again: the games follow one another
  // The number of a last line without its line end, which a full disk cut
  // short: it is left out. 0 when the text ends with a whole line.
  int cutLine = 0;
  std::vector<RecordingEntry> entries;
  // A replay's own lines; a recording of a game has none of them.
  std::vector<ReplayWorld> worlds;
  bool expectsEnd = false;
  ExpectedEnd expected;
};

// The text form: a first line, then one line per entry.
std::string recordingHeader(bool again);
std::string entryLine(const RecordingEntry& entry);
// The text of a replay's Worlds and of its expected end.
std::string replayWorldLines(const ReplayWorld& world);
std::string expectedEndLines(const ExpectedEnd& expected);
// A line of a recording is at most this long, its line end not counted:
// the longest a game writes is a World's name, far shorter.
constexpr std::size_t LONGEST_RECORDING_LINE = 4096;

// False with the line's number and the fault in error for a text that is not
// a recording. A last line without its line end is left out (cutLine).
bool parseRecording(std::string_view text, Recording& recording, std::string& error);

// Input shown in a message: at most 60 characters and "...", bytes that are
// not printable as \xHH, so a message stays one short readable line.
std::string shownInput(std::string_view text);

}  // namespace guyworld
