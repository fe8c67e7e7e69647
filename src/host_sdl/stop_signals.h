// SIGTERM, SIGINT and SIGHUP end the game the way closing the window does:
// the handler only raises a flag, and the next event pump turns it into a
// Close event, so the ending closes the files from the game's own thread.
#pragma once

namespace guyworld {

void installStopHandlers();
// True once for each stop signal received since the last call.
bool takeStopRequest();
// True while a stop signal waits to be taken, without taking it.
bool stopPending();

}  // namespace guyworld
