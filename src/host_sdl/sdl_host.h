// The window host: the Screen shown in an SDL window.
#pragma once

#include <string>

#include "display/host.h"

struct SDL_Window;

namespace guyworld {

class SdlHost : public Host {
 public:
  SdlHost() = default;
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window; false (see openError) where no display can be had.
  bool open();
  const std::string& openError() const { return error_; }
  void shutdown();

  void pumpEvents(PumpPurpose purpose, int waitMs, std::vector<HostEvent>& out) override;
  void present(const Framebuffer& pixels, int height) override;
  void beep() override;
  void pauseBriefly() override;
  void restore() override;
  std::int64_t nowMicros() override;

 private:
  SDL_Window* window_ = nullptr;
  std::string error_;
  bool initialised_ = false;
};

}  // namespace guyworld
