#include "host_sdl/x11_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "host_sdl/stop_signals.h"

namespace guyworld {

X11Wait::~X11Wait() {
  detach();
}

bool X11Wait::attach(SDL_Window* window) {
  detach();
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // The library SDL itself talks to the server with, already loaded.
  library_ = SDL_LoadObject("libX11.so.6");
  if (!library_) return false;
  flush_ = reinterpret_cast<int (*)(void*)>(SDL_LoadFunction(library_, "XFlush"));
  if (!flush_) {
    detach();
    return false;
  }
  display_ = info.info.x11.display;
  fd_ = ConnectionNumber(info.info.x11.display);
  unflushed_ = true;
  return true;
#else
  (void)window;
  return false;
#endif
}

void X11Wait::detach() {
  if (library_) SDL_UnloadObject(library_);
  library_ = nullptr;
  display_ = nullptr;
  fd_ = -1;
  flush_ = nullptr;
}

bool X11Wait::wait(int timeoutMs) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!display_) return true;
  // Flushing reads the connection too, so only when something may be unsent.
  if (unflushed_) flush_(display_);
  unflushed_ = false;
  if (QLength(static_cast<Display*>(display_)) > 0) return true;
  return waitReadableOrStop(fd_, timeoutMs);
#else
  (void)timeoutMs;
  return true;
#endif
}

}  // namespace guyworld
