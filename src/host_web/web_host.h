// The browser host: the Screen shown on the page's canvas, with keys from the
// page's key events. The page's side of it is web_host.js; this side asks it
// for events, hands it frames and waits on it without spinning.
#pragma once

#include <cstdint>
#include <vector>

#include "display/host.h"

namespace guyworld {

class WebHost : public Host {
 public:
  WebHost();

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override;
  void present(const Framebuffer& pixels, int height) override;
  void beep() override;
  void pauseBriefly() override;
  void restore() override {}
  std::int64_t nowMicros() override;

 private:
  void takeEvents(std::vector<HostEvent>& out);

  std::vector<std::uint32_t> rgba_;  // the frame as the canvas takes it
  std::uint32_t palette_[16] = {};
  std::int64_t lastYieldUs_ = 0;
};

}  // namespace guyworld
