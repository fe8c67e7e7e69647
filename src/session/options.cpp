#include "session/options.h"

namespace guyworld {

const char* const SESSION_OPTIONS_HELP =
    "  --again    after the winning or losing message or an error report, the\n"
    "             key that would end the game brings back the World prompt\n";

OptionRead readSessionOption(int /*argc*/, char** argv, int& index, SessionOptions& options,
                             std::string& /*error*/) {
  const std::string_view argument = argv[index];
  if (argument == "--again") {
    options.again = true;
    return OptionRead::Taken;
  }
  return OptionRead::NotOurs;
}

}  // namespace guyworld
