/* The yardstick for the game's start-up, memory and idle cost: the least an
 * SDL program can do to show a window, by the same path as the game (the
 * window's surface: its own shared-memory one on X11, SDL's GPU-backed one
 * elsewhere, no renderer of its own), with one frame presented. Then it
 * waits for events with SDL's own wait, as the game waits for a key, until
 * it is asked to quit.
 *
 *   bare_window WIDTH HEIGHT
 */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

static int present(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 0;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 170, 170, 170));
  return SDL_UpdateWindowSurface(window) == 0;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int width = atoi(argv[1]);
  const int height = atoi(argv[2]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  if (!present(window)) return 1;
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
