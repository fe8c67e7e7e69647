/*
 * Turns two fatal signals into one line on standard error and exit status 1 for as long as a
 * CrashReport lives. The message and the saved handlers are shared globals, so the lifetimes of
 * two reports must not overlap.
 */
#include "host_sdl/crash_report.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace guyworld {
namespace {

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS};
const char* crashMessage = nullptr;
struct sigaction previous[sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]];

void writeAll(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, text, left);
    // A short write goes on from the first byte not yet written; an error gives up.
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Only async-signal-safe calls: the process is in no state for more.
void onCrash(int /*signal*/) {
  writeAll("guyworld: ");
  writeAll(crashMessage);
  writeAll("\n");
  _exit(1);
}

}  // namespace

CrashReport::CrashReport(const char* message) {
  // Set before the handlers are installed, since onCrash reads it.
  crashMessage = message;
  struct sigaction action {};
  action.sa_handler = onCrash;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; ++i)
    sigaction(CRASH_SIGNALS[i], &action, &previous[i]);
}

CrashReport::~CrashReport() {
  for (std::size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; ++i)
    sigaction(CRASH_SIGNALS[i], &previous[i], nullptr);
}

}  // namespace guyworld
