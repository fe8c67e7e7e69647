#include "host_sdl/sdl_host.h"

#include <SDL.h>

namespace guyworld {

SdlHost::~SdlHost() { shutdown(); }

bool SdlHost::open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  initialised_ = true;
  window_ = SDL_CreateWindow("guyworld", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH, SCREEN_HEIGHT, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

void SdlHost::shutdown() {
  restore();
  if (initialised_) SDL_Quit();
  initialised_ = false;
}

void SdlHost::pumpEvents(PumpPurpose /*purpose*/, int waitMs, std::vector<HostEvent>& out) {
  SDL_Event event;
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
  while (have) {
    if (event.type == SDL_QUIT) out.push_back({HostEventKind::Close, {}});
    if (event.type == SDL_TEXTINPUT && event.text.text[0] > 0 && event.text.text[1] == 0) {
      out.push_back({HostEventKind::Key, std::string(1, event.text.text[0])});
    }
    if (event.type == SDL_KEYDOWN) {
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: out.push_back({HostEventKind::Key, "\x1b"}); break;
        case SDLK_RETURN: out.push_back({HostEventKind::Key, "\r"}); break;
        case SDLK_BACKSPACE: out.push_back({HostEventKind::Key, "\b"}); break;
        case SDLK_UP: out.push_back({HostEventKind::Key, std::string("\0H", 2)}); break;
        case SDLK_DOWN: out.push_back({HostEventKind::Key, std::string("\0P", 2)}); break;
        case SDLK_LEFT: out.push_back({HostEventKind::Key, std::string("\0K", 2)}); break;
        case SDLK_RIGHT: out.push_back({HostEventKind::Key, std::string("\0M", 2)}); break;
        default: break;
      }
    }
    have = SDL_PollEvent(&event);
  }
}

void SdlHost::present(const Framebuffer& pixels, int height) {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  static const std::uint8_t PALETTE[16][3] = {
      {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
      {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
      {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
      {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  SDL_LockSurface(surface);
  const int top = (surface->h - height) / 2;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      int sy = y - top;
      std::uint32_t value = 0;
      if (sy >= 0 && sy < height && x < SCREEN_WIDTH) {
        const auto* rgb = PALETTE[pixels[static_cast<std::size_t>(sy * SCREEN_WIDTH + x)] & 15];
        value = SDL_MapRGB(surface->format, rgb[0], rgb[1], rgb[2]);
      }
      row[x] = value;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

void SdlHost::beep() {}

void SdlHost::pauseBriefly() { SDL_Delay(300); }

void SdlHost::restore() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

std::int64_t SdlHost::nowMicros() {
  return static_cast<std::int64_t>(SDL_GetPerformanceCounter() * 1000000.0 /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
}

}  // namespace guyworld
