// The window host: the Screen shown in one SDL window, drawn through the
// window's software surface, with keys from SDL's keyboard and text events.
#pragma once

#include <string>
#include <vector>

#include "display/host.h"
#include "host_sdl/beeper.h"
#include "host_sdl/scaler.h"
#include "host_sdl/x11_wait.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace guyworld {

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window; false (see openError) where no display can be had.
  bool open();
  const std::string& openError() const { return error_; }
  // Closes the window if still open, lets a beep finish, and quits SDL.
  void shutdown();

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override;
  void present(const Framebuffer& pixels, int height) override;
  void beep() override;
  void pauseBriefly() override;
  void restore() override;
  std::int64_t nowMicros() override;

 private:
  void takeEvents(PumpPurpose purpose);
  void pumpNow();
  void handleWindowEvent(const SDL_Event& event);
  void toggleFullscreen();
  // Puts image rows [firstRow, endRow) of the shown frame on the window, or
  // all of it with the borders when the whole window needs painting.
  void draw(int firstRow, int endRow);
  bool preparePalette(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  bool videoUp_ = false;
  std::string error_;

  Framebuffer shown_;  // the last frame presented, for repaints after an expose or resize
  int shownHeight_ = 0;
  bool wholeWindow_ = true;
  bool drawn_ = false;  // whether any frame reached the window yet
  SDL_Surface* lastSurface_ = nullptr;
  int lastSurfaceWidth_ = 0;
  int lastSurfaceHeight_ = 0;
  SDL_Surface* shadow_ = nullptr;  // 32-bit stand-in for a window surface of another depth
  PixelPalette palette_{};
  std::uint32_t paletteFormat_ = 0;

  bool fullscreen_ = false;
  int windowedWidth_ = 0;  // the window's size before fullscreen
  int windowedHeight_ = 0;

  std::vector<SDL_Event> batch_;
  X11Wait x11Wait_;
  std::int64_t textOwedSinceUs_ = 0;  // 0 unless an input method owes a key's text
  Beeper beeper_;
};

}  // namespace guyworld
