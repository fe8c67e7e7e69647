// guyworld: the game in a window on the desktop.
//
//   guyworld                  the game
//   guyworld --report TEXT    the fatal error report of TEXT, for a launcher
//                             that cannot start the game, in the window where
//                             the player sees it
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_state.h"
#include "host_sdl/display_loss.h"
#include "host_sdl/sdl_host.h"
#include "world/process_files.h"
#include "world/text_files.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  guyworld::prepareProcessFiles();
  if (argc == 3 && std::string_view(argv[1]) == "--report") launcherReport = argv[2];
  guyworld::setDisplayLostEnding(endForLostDisplay);
  guyworld::SdlHost host;
  if (!host.open()) {
    // Without a display there is no screen for any message and no key to end
    // a wait, so say so here rather than run invisibly.
    std::fprintf(stderr, "guyworld: cannot open a window: %s\n", host.openError().c_str());
    if (!launcherReport.empty()) std::fprintf(stderr, "guyworld: %s\n", launcherReport.c_str());
    return 1;
  }
  guyworld::resetScreen(&host);
  guyworld::resetGameState();
  if (launcherReport.empty()) {
    guyworld::runProgram([] { guyworld::runGame(); });
  } else {
    guyworld::runProgram([] { guyworld::reportFatalError(launcherReport); });
  }
  host.shutdown();
  // Every ending of the game, a fatal error or a break included, ends with
  // status 0.
  return 0;
}
