// Must not compile: game code may not reach SDL directly.
#include <SDL.h>

int main() {
  return SDL_Init(0);
}
