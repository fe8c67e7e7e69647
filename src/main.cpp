// guyworld: the game in a window on the desktop.
#include <cstdio>

#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_state.h"
#include "host_sdl/sdl_host.h"

int main() {
  guyworld::SdlHost host;
  if (!host.open()) {
    // Without a display there is no screen for any message and no key to end
    // a wait, so say so here rather than run invisibly.
    std::fprintf(stderr, "guyworld: cannot open a window: %s\n", host.openError().c_str());
    return 1;
  }
  guyworld::resetScreen(&host);
  guyworld::resetGameState();
  guyworld::runProgram([] { guyworld::runGame(); });
  host.shutdown();
  // Every ending of the game, a fatal error or a break included, ends with
  // status 0.
  return 0;
}
