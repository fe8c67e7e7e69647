// A Host that hands every call on to another one: the base of the hosts that
// the front end puts around the window (or the headless host) to add
// something without the game knowing.
#pragma once

#include "display/host.h"

namespace guyworld {

class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& inner) : inner_(inner) {}

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    inner_.pumpEvents(purpose, out);
  }
  void present(const Framebuffer& pixels, int height) override { inner_.present(pixels, height); }
  void beep() override { inner_.beep(); }
  void pauseBriefly() override { inner_.pauseBriefly(); }
  void restore() override { inner_.restore(); }
  std::int64_t nowMicros() override { return inner_.nowMicros(); }
  bool hasGraphics() override { return inner_.hasGraphics(); }

 protected:
  Host& inner() { return inner_; }

 private:
  Host& inner_;
};

}  // namespace guyworld
