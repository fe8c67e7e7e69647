// SIGTERM, SIGINT and SIGHUP end the game the way closing the window does:
// the handler only raises a flag and wakes the host's wait through a pipe,
// and the next event pump turns the flag into a Close event, so the ending
// closes the files from the game's own thread.
#pragma once

namespace guyworld {

void installStopHandlers();
// True once for each stop signal received since the last call.
bool takeStopRequest();
// True while a stop signal waits to be taken, without taking it.
bool stopPending();

// Sleeps until fd (ignored when negative) is readable or a stop signal has
// come, at most timeoutMs (negative: no limit). A stop that came before the
// call, even one that came just before the sleep began, ends it at once: the
// handler's byte waits in the pipe the sleep watches. Returns false only
// when the time ran out.
bool waitReadableOrStop(int fd, int timeoutMs);

// For a wait that no signal can end, such as SDL's own: from a thread of its
// own, calls wake after every stop signal, until stopWakingOnStop. wake must
// be safe to call from any thread. The signal's request is still taken by
// takeStopRequest; the thread only ends the wait.
void wakeOnStop(void (*wake)());
void stopWakingOnStop();

}  // namespace guyworld
