// A recording or a replay read from a file through the door: only a regular
// file, at most LARGEST_RECORDING bytes, each line at most
// LONGEST_RECORDING_LINE, so that no name given as one makes the program
// wait, read without end or fill its memory.
#pragma once

#include <cstdint>
#include <string>

#include "files/files.h"
#include "session/recording.h"

namespace guyworld {

// Far more than hours of play: a recording writes about eight bytes a key.
constexpr std::uint64_t LARGEST_RECORDING = std::uint64_t{4} << 20;

// False with the message for standard error. `text` keeps the bytes read,
// for a tool that writes the file again; `warning` tells of a last line cut
// short, which is left out.
bool readRecordingFile(Files& files, const std::string& path, Recording& recording,
                       std::string& text, std::string& error, std::string& warning);

// Why `path` cannot be a recording to write, before it is opened: a folder,
// a device or a FIFO; empty when it can be one.
std::string recordingTargetFault(Files& files, const std::string& path);

}  // namespace guyworld
