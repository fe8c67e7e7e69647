#include "host_sdl/stop_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <thread>

namespace guyworld {
namespace {

volatile sig_atomic_t stopFlag = 0;
// The self-pipe: the handler writes a byte, the wait polls the read end.
int wakeRead = -1;
int wakeWrite = -1;
// A second self-pipe, read only by the watcher thread, so that its reads
// never take a byte that the wait above is about to poll for.
int watchRead = -1;
int watchWrite = -1;
std::thread watcher;
std::atomic<bool> watcherEnding{false};

// A full pipe is readable already: the byte is not needed then.
void sendByte(int fd) {
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
}

void onStopSignal(int /*signal*/) {
  const int saved = errno;
  stopFlag = 1;
  sendByte(wakeWrite);
  sendByte(watchWrite);
  errno = saved;
}

void makePipe(int& readEnd, int& writeEnd) {
  if (readEnd >= 0) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    readEnd = ends[0];
    writeEnd = ends[1];
  }
}

void drain(int fd) {
  if (fd < 0) return;
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

void watchForStops(void (*wake)()) {
  pollfd ready{watchRead, POLLIN, 0};
  for (;;) {
    // No timeout: the thread sleeps until a signal or its own ending.
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return;
    drain(watchRead);
    if (watcherEnding) return;
    wake();
  }
}

long long monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void drainWakePipe() {
  drain(wakeRead);
}

}  // namespace

void installStopHandlers() {
  makePipe(wakeRead, wakeWrite);
  makePipe(watchRead, watchWrite);
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(number, &action, nullptr);
}

bool takeStopRequest() {
  if (!stopFlag) return false;
  // Drained before the flag is lowered: a signal in between leaves its byte,
  // which costs one more wake-up at most, never a lost request.
  drainWakePipe();
  stopFlag = 0;
  return true;
}

bool stopPending() {
  return stopFlag != 0;
}

bool waitReadableOrStop(int fd, int timeoutMs) {
  pollfd ready[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
  const long long deadline = timeoutMs < 0 ? -1 : monotonicMs() + timeoutMs;
  for (;;) {
    if (stopFlag) return true;
    int left = -1;
    if (deadline >= 0) left = static_cast<int>(std::max(deadline - monotonicMs(), 0LL));
    const int result = poll(ready, 2, left);
    if (result > 0) {
      // A byte left by a request already taken must not wake every wait.
      if (ready[1].revents != 0) drainWakePipe();
      if (ready[0].revents != 0 || stopFlag) return true;
      continue;
    }
    if (result == 0) return false;
    // EINTR from a signal that is not ours; the flag is checked again above.
    if (errno != EINTR) return true;
  }
}

void wakeOnStop(void (*wake)()) {
  stopWakingOnStop();
  if (watchRead < 0) return;
  // Bytes of signals from before the thread, taken or not, need no wake:
  // a request not yet taken is seen before the next wait.
  drain(watchRead);
  watcherEnding = false;
  watcher = std::thread(watchForStops, wake);
}

void stopWakingOnStop() {
  if (!watcher.joinable()) return;
  watcherEnding = true;
  sendByte(watchWrite);
  watcher.join();
}

}  // namespace guyworld
