// A crash inside a library's start-up, said in words instead of a bare
// "Segmentation fault": SDL 2.26 crashes in SDL_Init on a Wayland
// compositor that offers no keyboard. Armed only around such a call, so any
// other crash stays a crash.
#pragma once

namespace guyworld {

class CrashReport {
 public:
  // While this lives, a segmentation fault or a bus error writes
  // "guyworld: MESSAGE" and a line end on standard error and ends the
  // process with status 1. The message must outlive this.
  explicit CrashReport(const char* message);
  // Puts back the handlers that were there before.
  ~CrashReport();
  CrashReport(const CrashReport&) = delete;
  CrashReport& operator=(const CrashReport&) = delete;
};

}  // namespace guyworld
