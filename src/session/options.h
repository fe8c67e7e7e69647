// The options of the front end around the game: play again, record, replay.
#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace guyworld {

// The lines of --help for these options.
extern const char* const SESSION_OPTIONS_HELP;

enum class OptionRead { NotOurs, Taken, Misuse };

// Reads the option at argv[index], with its value from the next argument if
// it takes one (index is then moved past it). On Misuse, error says why.
OptionRead readSessionOption(int argc, char** argv, int& index, SessionOptions& options,
                             std::string& error);

}  // namespace guyworld
