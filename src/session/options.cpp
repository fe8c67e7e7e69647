/*
 * Parses one command-line argument per call into SessionOptions, or answers that it is not one of
 * this set. A value is taken as it stands, even when it begins with dashes, and a later use of the
 * same option replaces the earlier value. On Misuse the option's own field keeps what it held.
 */
#include "session/options.h"

#include <cmath>
#include <cstdlib>

namespace guyworld {
namespace {

// Slower than this shows nothing a person could not follow faster; faster
// than this is no longer watching.
constexpr double SLOWEST_REPLAY = 0.1;
constexpr double FASTEST_REPLAY = 1000;

// strtod leaves end at text when there is no number, and short of the terminator for "10x". NaN
// needs the isfinite check, as it would slip through both range comparisons.
bool readSpeed(const char* text, double& speed) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) return false;
  if (value < SLOWEST_REPLAY || value > FASTEST_REPLAY) return false;
  speed = value;
  return true;
}

}  // namespace

const char* const SESSION_OPTIONS_HELP =
    "  --again               after the winning or losing message or an error\n"
    "                        report, the key that would end the game brings\n"
    "                        back the World prompt\n"
    "  --record FILE         write every key the game takes to FILE, a text\n"
    "                        file, with the Worlds it read\n"
    "  --replay FILE         play the recording FILE back; any key takes over\n"
    "  --replay-speed KEYS   keys per second of the playback (default 10)\n";

OptionRead readSessionOption(int argc, char** argv, int& index, SessionOptions& options,
                             std::string& error) {
  const std::string_view argument = argv[index];
  if (argument == "--again") {
    options.again = true;
    return OptionRead::Taken;
  }
  if (argument != "--record" && argument != "--replay" && argument != "--replay-speed") {
    return OptionRead::NotOurs;
  }
  // An empty value counts as a missing one, and index stays on the option.
  if (index + 1 >= argc || argv[index + 1][0] == '\0') {
    error = std::string(argument) + " needs a value";
    return OptionRead::Misuse;
  }
  // index ends on the value: with "--record" at 3, the file name is read from 4 and index stays 4.
  const char* value = argv[++index];
  if (argument == "--record") {
    options.recordPath = value;
  } else if (argument == "--replay") {
    options.replayPath = value;
  } else if (!readSpeed(value, options.replaySpeed)) {
    error = "--replay-speed takes keys per second from 0.1 to 1000, not " + std::string(value);
    return OptionRead::Misuse;
  }
  return OptionRead::Taken;
}

}  // namespace guyworld
