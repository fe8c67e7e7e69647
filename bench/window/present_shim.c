/* LD_PRELOAD shim for the window benchmark: time-stamps every frame an SDL
 * program presents through its window surface, and every batch of events
 * that holds a key press, on CLOCK_MONOTONIC. One line per event is appended
 * to the file named by BENCH_PRESENT_LOG:
 *
 *   present NS_SINCE_EXEC ABSOLUTE_NS LIT_PIXELS BAND_HASH
 *   key NS_SINCE_EXEC ABSOLUTE_NS
 *
 * NS_SINCE_EXEC counts from BENCH_EXEC_NS, set by bench_launch just before
 * exec. LIT_PIXELS counts the surface's non-black pixels, to tell the first
 * frame with something on it. BAND_HASH is "-" unless BENCH_BAND_Y="TOP END"
 * names a band of picture rows [TOP, END) of the 640 x 480 graphics screen:
 * then it is a hash of that band as the window shows it (the picture at the
 * largest whole-number scale, centred), so a script can tell the first frame
 * that shows a given text row, e.g. a message, by its hash in the last one.
 * With a band, LIT_PIXELS is only 1 or 0 (some pixel lit or none), found
 * from the top down: counting a whole window costs some 0.3 ms a frame,
 * which would be charged to the game between its presents.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void logLine(const char* text) {
  const char* path = getenv("BENCH_PRESENT_LOG");
  if (!path) return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  ssize_t ignored = write(fd, text, strlen(text));
  (void)ignored;
  close(fd);
}

static long long sinceExec(long long now) {
  const char* exec = getenv("BENCH_EXEC_NS");
  return exec ? now - atoll(exec) : now;
}

static long countLit(SDL_Window* window, int anyOnly) {
  static SDL_Surface* (*getSurface)(SDL_Window*) = NULL;
  if (!getSurface)
    getSurface = (SDL_Surface * (*)(SDL_Window*)) dlsym(RTLD_NEXT, "SDL_GetWindowSurface");
  SDL_Surface* surface = getSurface ? getSurface(window) : NULL;
  if (!surface || surface->format->BytesPerPixel != 4) return -1;
  const Uint32 colourBits =
      surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  long lit = 0;
  for (int y = 0; y < surface->h; ++y) {
    const Uint32* row = (const Uint32*)((const Uint8*)surface->pixels + (size_t)y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if (row[x] & colourBits) ++lit;
    if (anyOnly && lit) return 1;
  }
  return lit;
}

/* FNV-1a over the colour bits of the band's pixels; 0 when there is no band
 * or it does not fit the surface. */
static unsigned long long hashBand(SDL_Window* window) {
  const char* band = getenv("BENCH_BAND_Y");
  int top = 0;
  int end = 0;
  if (!band || sscanf(band, "%d %d", &top, &end) != 2 || end <= top) return 0;
  SDL_Surface* (*getSurface)(SDL_Window*) =
      (SDL_Surface * (*)(SDL_Window*)) dlsym(RTLD_NEXT, "SDL_GetWindowSurface");
  SDL_Surface* surface = getSurface ? getSurface(window) : NULL;
  if (!surface || surface->format->BytesPerPixel != 4) return 0;
  int scale = surface->w / 640 < surface->h / 480 ? surface->w / 640 : surface->h / 480;
  if (scale < 1) scale = 1;
  const int left = (surface->w - 640 * scale) / 2;
  const int first = (surface->h - 480 * scale) / 2 + top * scale;
  const int last = first + (end - top) * scale;
  if (left < 0 || first < 0 || last > surface->h) return 0;
  const Uint32 colourBits =
      surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  unsigned long long hash = 1469598103934665603ULL;
  for (int y = first; y < last; ++y) {
    const Uint32* row = (const Uint32*)((const Uint8*)surface->pixels + (size_t)y * surface->pitch);
    for (int x = left; x < left + 640 * scale; ++x) {
      hash ^= row[x] & colourBits;
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

static void logPresent(SDL_Window* window, long long now) {
  char line[160];
  char band[24] = "-";
  const int banded = getenv("BENCH_BAND_Y") != NULL;
  if (banded) snprintf(band, sizeof band, "%016llx", hashBand(window));
  snprintf(line, sizeof line, "present %lld %lld %ld %s\n", sinceExec(now), now,
           countLit(window, banded), band);
  logLine(line);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*) = NULL;
  if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = real(window);
  logPresent(window, nowNs());
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int) = NULL;
  if (!real)
    real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT,
                                                             "SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  logPresent(window, nowNs());
  return result;
}

int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 minType,
                   Uint32 maxType) {
  static int (*real)(SDL_Event*, int, SDL_eventaction, Uint32, Uint32) = NULL;
  if (!real)
    real = (int (*)(SDL_Event*, int, SDL_eventaction, Uint32, Uint32))dlsym(RTLD_NEXT,
                                                                            "SDL_PeepEvents");
  const int got = real(events, count, action, minType, maxType);
  if (action == SDL_GETEVENT && events) {
    for (int i = 0; i < got; ++i) {
      if (events[i].type == SDL_KEYDOWN) {
        const long long now = nowNs();
        char line[128];
        snprintf(line, sizeof line, "key %lld %lld\n", sinceExec(now), now);
        logLine(line);
        break;
      }
    }
  }
  return got;
}
