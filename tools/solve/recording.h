// A solution written as a recording that `guyworld --replay` plays: the game
// played from the World prompt on the headless host, with the World answer,
// the World file's name typed at the file prompt, the arrow keys for
// Calibration and the moves, recorded by the game's own session.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

namespace guyworld::solver {

// `world` is the World file the solution is of; the game reads it from its
// folder, where the recording must be played back. False with a message when
// the name cannot be typed at the file prompt, the game does not reach the
// winning message or the recording cannot be written.
bool writeSolutionRecording(const std::string& world, const std::vector<Move>& moves,
                            const std::string& recordingPath, std::string& error);

}  // namespace guyworld::solver
