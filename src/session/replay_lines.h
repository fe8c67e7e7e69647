// The lines that make a recording a replay: the Worlds it starts from and the
// end it must reach. Read and written beside the recording's own lines, so
// that a replay and a recording are one format.
#pragma once

#include <string>
#include <string_view>

#include "session/recording.h"

namespace guyworld {

enum class ReplayLine { NotOne, Taken, Faulty };

// Takes a replay line into the recording; Faulty with the fault in error.
ReplayLine parseReplayLine(std::string_view line, Recording& recording, std::string& error);
// A fault of the replay lines as a whole (a layout cut short), or empty.
std::string replayLinesFault(const Recording& recording);

}  // namespace guyworld
