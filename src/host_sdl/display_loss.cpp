#include "host_sdl/display_loss.h"

#include <SDL.h>
#include <unistd.h>

#include <cstring>

namespace guyworld {
namespace {

void (*lostEnding)() = nullptr;
bool ending = false;

// Xlib's own handler prints its farewell and exits at once, with the editor's
// file still open.
int onLostConnection(void* /*display*/) {
  // The ending itself may touch the broken connection again.
  if (!ending && lostEnding) {
    ending = true;
    lostEnding();
  }
  ::_exit(1);
}

}  // namespace

void setDisplayLostEnding(void (*endingToRun)()) {
  lostEnding = endingToRun;
}

void watchForLostDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // The library SDL itself talks to the server with, already loaded.
  void* library = SDL_LoadObject("libX11.so.6");
  if (!library) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(SDL_LoadFunction(library, "XSetIOErrorHandler"));
  if (setHandler) setHandler(onLostConnection);
  SDL_UnloadObject(library);
}

}  // namespace guyworld
