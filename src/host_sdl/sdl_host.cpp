#include "host_sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "display/palette.h"
#include "host_sdl/crash_report.h"
#include "host_sdl/display_loss.h"
#include "host_sdl/key_translation.h"
#include "host_sdl/stop_signals.h"
#include "host_sdl/viewport.h"
#include "host_sdl/window_icon.h"

namespace guyworld {
namespace {

constexpr const char* WINDOW_TITLE = "guyworld";
constexpr int PEEK_CHUNK = 64;
constexpr int PAUSE_MS = 300;
// How long after a key the text an input method owes for it is looked for,
// and how often.
constexpr std::int64_t TEXT_OWED_US = 250000;
constexpr int TEXT_OWED_STEP_MS = 10;

// SDL would otherwise fall back to these without a word and run the game
// where nobody can see it.
bool isInvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

// The icon's colour numbers as RGBA, its margin transparent.
void setWindowIcon(SDL_Window* window) {
  const int size = WINDOW_ICON.size;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // a window without its icon still plays
  for (int y = 0; y < size; ++y) {
    auto* row = static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch;
    for (int x = 0; x < size; ++x) {
      const std::uint8_t colour = WINDOW_ICON.colours[y * size + x];
      std::uint8_t* pixel = row + 4 * x;
      const bool shown = colour < ICON_TRANSPARENT;
      const PaletteRgb rgb = shown ? PALETTE_RGB[colour] : PaletteRgb{};
      pixel[0] = rgb.red;
      pixel[1] = rgb.green;
      pixel[2] = rgb.blue;
      pixel[3] = shown ? 255 : 0;
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// An event for SDL's wait to wake up to; the pump that follows takes the
// stop request itself.
void pushStopEvent() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

SDL_Rect usableBounds(int display) {
  SDL_Rect bounds{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  if (SDL_GetDisplayUsableBounds(std::max(display, 0), &bounds) != 0) {
    bounds = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  }
  return bounds;
}

}  // namespace

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() {
  shutdown();
}

bool SdlHost::open() {
  installStopHandlers();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's class names the menu entry, so a dock shows the entry's
  // icon and name for the running game, however the program file is named.
  ::setenv("SDL_VIDEO_X11_WMCLASS", GUYWORLD_APP_ID, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", GUYWORLD_APP_ID, 0);
  int initialised = 0;
  {
    const CrashReport crash(
        "cannot open a window: SDL crashed while connecting to the display (on Wayland it does "
        "so where the compositor offers no keyboard)");
    initialised = SDL_Init(SDL_INIT_VIDEO);
  }
  if (initialised != 0) {
    error_ = SDL_GetError();
    return false;
  }
  videoUp_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (isInvisibleDriver(driver)) {
    error_ = "no display to show a window on";
    return false;
  }
  // On X11 the window's own shared-memory framebuffer: the GPU-backed one
  // costs several times the start-up time and memory for a 640 x 480
  // picture. Elsewhere (Wayland) SDL's GPU-backed one is the only one there is.
  if (std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The graphics screen's size from the start: the text screen is shown in
  // the same window (see screenViewport), which never grows or moves.
  const SDL_Rect bounds = usableBounds(0);
  const Viewport view = fitViewport(bounds.w, bounds.h, SCREEN_WIDTH, SCREEN_HEIGHT);
  window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             view.width, view.height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  // A window that cannot be drawn in would take keys unseen.
  if (!SDL_GetWindowSurface(window_)) {
    error_ = std::string("nothing can be drawn in a window on the ") + driver +
             " display: " + SDL_GetError();
    return false;
  }
  setWindowIcon(window_);
  // Off X11 the key read sleeps in SDL's own wait, which a signal does not
  // end: a thread turns each stop signal into an event that does.
  if (!x11Wait_.attach(window_)) wakeOnStop(pushStopEvent);
  watchForLostDisplay();
  SDL_StartTextInput();
  return true;
}

void SdlHost::shutdown() {
  stopWakingOnStop();
  restore();
  beeper_.close();
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  if (videoUp_) SDL_Quit();
  videoUp_ = false;
}

void SdlHost::takeEvents(PumpPurpose purpose) {
  // Only a key read sleeps, and only until something happens: a key or a
  // window event comes, or a stop signal. The break check only looks.
  const bool keyRead = purpose == PumpPurpose::KeyRead;
  // While an input method still owes the text of a key it was sent, that
  // text may come by another road than the display connection, so the wait
  // is cut into short steps that each pump, for a moment after the key only.
  const bool owed = textOwedSinceUs_ != 0 && nowMicros() - textOwedSinceUs_ < TEXT_OWED_US;
  if (!owed) textOwedSinceUs_ = 0;
  int timeoutMs = !keyRead ? 0 : owed ? TEXT_OWED_STEP_MS : -1;
  // An open audio device is closed once its tone has played, even while
  // the game sleeps here.
  const int audioMs = beeper_.msUntilIdle();
  if (audioMs >= 0 && (timeoutMs < 0 || audioMs < timeoutMs)) timeoutMs = audioMs;
  if (x11Wait_.attached()) {
    const bool woken = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || x11Wait_.wait(timeoutMs);
    // A round with nothing from the server needs no pump.
    if (woken || owed) pumpNow();
  } else if (timeoutMs == 0 || stopPending()) {
    pumpNow();
  } else {
    // Pumps, and sleeps only with nothing in the queue; the events stay
    // there for the batch below.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
  }
  beeper_.closeIfIdle();
  batch_.clear();
  for (;;) {
    const std::size_t used = batch_.size();
    batch_.resize(used + PEEK_CHUNK);
    const int got = SDL_PeepEvents(batch_.data() + used, PEEK_CHUNK, SDL_GETEVENT, SDL_FIRSTEVENT,
                                   SDL_LASTEVENT);
    batch_.resize(used + static_cast<std::size_t>(std::max(got, 0)));
    if (got < PEEK_CHUNK) break;
  }
  if (awaitsText(batch_)) {
    textOwedSinceUs_ = nowMicros();
  } else if (hasKeyOrText(batch_)) {
    textOwedSinceUs_ = 0;
  }
}

void SdlHost::pumpNow() {
  SDL_PumpEvents();
  x11Wait_.noteOutput();
}

void SdlHost::pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) {
  // Until the first picture is up, break checks leave the window's first
  // events (map, expose, focus) for the first key read: the picture comes
  // sooner, and no request can be missed, only taken a moment later.
  if (purpose == PumpPurpose::BreakCheck && !drawn_) {
    if (takeStopRequest()) out.push_back({HostEventKind::Close, {}});
    return;
  }
  takeEvents(purpose);
  for (const SDL_Event& event : batch_) {
    if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event);
  }
  if (translateEvents(batch_, out) % 2 == 1) toggleFullscreen();
  if (takeStopRequest()) out.push_back({HostEventKind::Close, {}});
  // A blank first frame waits for the game to wait (see present); anything
  // once shown is repainted at once after an expose or a resize.
  if (wholeWindow_ && shownHeight_ > 0 && (drawn_ || purpose == PumpPurpose::KeyRead)) {
    draw(0, shownHeight_);
  }
}

void SdlHost::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      wholeWindow_ = true;
      break;
    default:
      break;
  }
}

void SdlHost::toggleFullscreen() {
  x11Wait_.noteOutput();
  if (!window_) return;
  const bool wanted = !fullscreen_;
  if (wanted) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = wanted;
  // Back in a window, ask for the old size again: without a window manager
  // to honour fullscreen, SDL would keep taking the window for desktop-sized.
  if (!wanted) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  wholeWindow_ = true;
}

void SdlHost::present(const Framebuffer& pixels, int height) {
  if (!window_) return;
  height = std::clamp(height, 0, SCREEN_HEIGHT);
  if (shown_.size() != pixels.size()) {
    shown_ = pixels;
    wholeWindow_ = true;
  }
  if (height != shownHeight_) {
    shownHeight_ = height;
    wholeWindow_ = true;
  }
  // The Screen presents the cleared screen before the first text is drawn;
  // sending that blank frame would cost a whole-window update just ahead of
  // the real first picture. It is kept and shown at the first key read
  // instead, unless a picture comes first.
  const std::size_t shownBytes = static_cast<std::size_t>(height) * SCREEN_WIDTH;
  // All black: the first byte is 0 and every byte equals the one before it.
  if (!drawn_ && shownBytes > 0 && pixels[0] == 0 &&
      std::memcmp(pixels.data(), pixels.data() + 1, shownBytes - 1) == 0) {
    shown_ = pixels;
    return;
  }
  // Only the rows that changed since the last frame are converted and sent.
  const std::size_t rowBytes = SCREEN_WIDTH;
  int first = height;
  int end = 0;
  for (int row = 0; row < height; ++row) {
    const std::size_t offset = static_cast<std::size_t>(row) * rowBytes;
    if (std::memcmp(&shown_[offset], &pixels[offset], rowBytes) != 0) {
      first = std::min(first, row);
      end = row + 1;
    }
  }
  if (first < end) {
    std::memcpy(&shown_[static_cast<std::size_t>(first) * rowBytes],
                &pixels[static_cast<std::size_t>(first) * rowBytes],
                static_cast<std::size_t>(end - first) * rowBytes);
  }
  if (wholeWindow_) {
    draw(0, height);
  } else if (first < end) {
    draw(first, end);
  }
}

bool SdlHost::preparePalette(SDL_Surface* surface) {
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (!shadow_) return false;
    }
    target = shadow_;
  }
  if (target->format->format != paletteFormat_) {
    for (std::size_t i = 0; i < PALETTE_RGB.size(); ++i) {
      const PaletteRgb& rgb = PALETTE_RGB[i];
      palette_[i] = SDL_MapRGB(target->format, rgb.red, rgb.green, rgb.blue);
    }
    paletteFormat_ = target->format->format;
  }
  return true;
}

void SdlHost::draw(int firstRow, int endRow) {
  x11Wait_.noteOutput();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  if (surface != lastSurface_ || surface->w != lastSurfaceWidth_ ||
      surface->h != lastSurfaceHeight_) {
    wholeWindow_ = true;
    lastSurface_ = surface;
    lastSurfaceWidth_ = surface->w;
    lastSurfaceHeight_ = surface->h;
  }
  if (!preparePalette(surface)) return;
  SDL_Surface* target = surface->format->BytesPerPixel == 4 ? surface : shadow_;
  const bool whole = wholeWindow_;
  if (whole) {
    firstRow = 0;
    endRow = shownHeight_;
  }
  const Viewport view = screenViewport(surface->w, surface->h, shownHeight_);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const PixelTarget pixels{static_cast<std::uint8_t*>(target->pixels), target->w, target->h,
                           target->pitch};
  if (whole) fillBorders(view, palette_[0], pixels);
  scaleRows(shown_.data(), SCREEN_WIDTH, firstRow, endRow, palette_, view, pixels);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  SDL_Rect changed{0, 0, surface->w, surface->h};
  if (!whole) {
    const int top = std::max(0, view.top + firstRow * view.scale);
    const int bottom = std::min(surface->h, view.top + endRow * view.scale);
    const int left = std::max(0, view.left);
    const int right = std::min(surface->w, view.left + view.width);
    if (bottom <= top || right <= left) return;
    changed = {left, top, right - left, bottom - top};
  }
  if (target == shadow_) {
    SDL_Rect area = changed;
    SDL_BlitSurface(shadow_, &changed, surface, &area);
  }
  const int result =
      whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  if (result == 0) {
    wholeWindow_ = false;
    drawn_ = true;
  }
}

void SdlHost::beep() {
  beeper_.beep();
}

void SdlHost::pauseBriefly() {
  waitReadableOrStop(-1, PAUSE_MS);
}

void SdlHost::restore() {
  if (!window_) return;
  x11Wait_.detach();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  lastSurface_ = nullptr;
  fullscreen_ = false;
  drawn_ = false;
}

std::int64_t SdlHost::nowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace guyworld
