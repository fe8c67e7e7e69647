// The front end's run of the game: one game, or with `again` a new one after
// each game played out, with recording and playback around it.
#pragma once

#include "display/host.h"
#include "display/screen.h"

namespace guyworld {

struct SessionOptions {
  // After the winning or the losing message, or a fatal error report, the
  // key that would end the program starts the game afresh at the World
  // prompt instead.
  bool again = false;
};

struct SessionEnd {
  ProgramEnd ending;  // the ending that ended the program
  int games = 0;      // games started, the last one included
};

// Plays on the host until an ending that ends the program, then leaves the
// display as the program found it. Without options it is exactly one run of
// the game.
SessionEnd runSession(Host& host, const SessionOptions& options);

}  // namespace guyworld
