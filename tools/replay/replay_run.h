// Replays as the regression form: a replay played on the headless host from
// its Worlds, and its end compared with the one it expects.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "session/recording.h"

namespace guyworld {

struct ReplayRun {
  std::string error;              // why the replay could not be played; empty when it was
  ExpectedEnd end;                // what the run reached, as a replay states it
  std::vector<std::string> rows;  // every text row of the last screen, trimmed
  std::vector<RecordingEntry> worldEntries;  // the World files read and made, in order
  std::size_t eventsLeft = 0;                // the replay's events the game never took
};

// Plays the replay's events from the World prompt on the headless host, in a
// fresh folder of its own holding the replay's Worlds (shipped Worlds are
// taken from shippedWorlds).
ReplayRun runReplay(const Recording& replay, const std::filesystem::path& shippedWorlds);

// Where the run's end departs from the replay's expected end, for a person:
// the first differing text row and cell, the ending, the status, the pixels,
// the files and the Worlds read. Empty when the run reached the end expected.
std::string firstDifference(const Recording& replay, const ReplayRun& run);

// The replay's text with its expectations replaced by the end the run reached.
std::string withExpectations(std::string_view text, const ExpectedEnd& end);

}  // namespace guyworld
