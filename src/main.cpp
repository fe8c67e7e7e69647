// guyworld: the game in a window on the desktop.
//
//   guyworld                  the game
//   guyworld --again          the game, again after each game played out
//   guyworld --report TEXT    the fatal error report of TEXT, for a launcher
//                             that cannot start the game, in the window where
//                             the player sees it
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/screen.h"
#include "flow/game_reset.h"
#include "host_sdl/display_loss.h"
#include "host_sdl/sdl_host.h"
#include "session/options.h"
#include "session/session.h"
#include "world/process_files.h"
#include "world/text_files.h"

namespace {

constexpr const char* USAGE = "usage: guyworld [--again]\n";

std::string launcherReport;

// Like a stop signal, but with no screen left for a report: what was
// written is kept, and standard error says what happened.
[[noreturn]] void endForLostDisplay() {
  const bool written = guyworld::closeAllFilesUnreported();
  std::fprintf(
      stderr, "guyworld: the connection to the display was lost; %s\n",
      written ? "the World files are written and closed" : "a World file could not be written out");
  std::_Exit(1);
}

// False, with the usage on standard error, for arguments that are not ours.
bool readCommandLine(int argc, char** argv, guyworld::SessionOptions& options) {
  if (argc == 3 && std::string_view(argv[1]) == "--report") {
    launcherReport = argv[2];
    return true;
  }
  for (int i = 1; i < argc; ++i) {
    std::string error;
    switch (guyworld::readSessionOption(argc, argv, i, options, error)) {
      case guyworld::OptionRead::Taken:
        continue;
      case guyworld::OptionRead::Misuse:
        std::fprintf(stderr, "guyworld: %s\n", error.c_str());
        break;
      case guyworld::OptionRead::NotOurs:
        std::fprintf(stderr, "guyworld: unknown argument %s\n", argv[i]);
        break;
    }
    std::fputs(USAGE, stderr);
    std::fputs(guyworld::SESSION_OPTIONS_HELP, stderr);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  guyworld::prepareProcessFiles();
  guyworld::SessionOptions options;
  if (!readCommandLine(argc, argv, options)) return 2;
  guyworld::setDisplayLostEnding(endForLostDisplay);
  guyworld::SdlHost host;
  if (!host.open()) {
    // Without a display there is no screen for any message and no key to end
    // a wait, so say so here rather than run invisibly.
    std::fprintf(stderr, "guyworld: cannot open a window: %s\n", host.openError().c_str());
    if (!launcherReport.empty()) std::fprintf(stderr, "guyworld: %s\n", launcherReport.c_str());
    return 1;
  }
  if (launcherReport.empty()) {
    guyworld::runSession(host, options);
  } else {
    guyworld::resetGame(host);
    guyworld::runProgram([] { guyworld::reportFatalError(launcherReport); });
  }
  host.shutdown();
  // Every ending of the game, a fatal error or a break included, ends with
  // status 0.
  return 0;
}
