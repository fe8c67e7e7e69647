// A recorded game: the events the game took, in order, and the World files it
// read (with their digests) and made, where they came in the game.
#pragma once

#include <string>
#include <string_view>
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

struct Recording {
  bool again = false;  // made with --again: the games follow one another
  std::vector<RecordingEntry> entries;
};

// The text form: a first line, then one line per entry.
std::string recordingHeader(bool again);
std::string entryLine(const RecordingEntry& entry);
// False with the line's number and the fault in error for a text that is not
// a recording.
bool parseRecording(std::string_view text, Recording& recording, std::string& error);

}  // namespace guyworld
