#include "host_sdl/stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace guyworld {
namespace {

volatile sig_atomic_t stopFlag = 0;

void onStopSignal(int /*signal*/) {
  stopFlag = 1;
}

}  // namespace

void installStopHandlers() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(number, &action, nullptr);
}

bool takeStopRequest() {
  if (!stopFlag) return false;
  stopFlag = 0;
  return true;
}

bool stopPending() {
  return stopFlag != 0;
}

}  // namespace guyworld
