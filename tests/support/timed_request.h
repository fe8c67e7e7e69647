// A request of the player (Ctrl+Break, closing the window) made at a real
// moment while the game is busy, and the time the game took to answer it:
// from the request to the ending, with the files closed. The host runs on
// the real clock, so the Screen paces its pumps as in a window.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "faults/fault_host.h"

namespace guyworld::testing {

class TimedRequestHost : public FaultHost {
 public:
  using Clock = std::chrono::steady_clock;

  // The request is made `delay` after the first pump at which `busy()`
  // holds, and handed over at the first pump from then on.
  TimedRequestHost(HostEventKind request, std::function<bool()> busy, Clock::duration delay)
      : request_(request), busy_(std::move(busy)), delay_(delay) {}

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    if (handed_ && !answeredAt_) ++pumpsAfterRequest_;
    const Clock::time_point now = Clock::now();
    if (!requestAt_ && busy_()) requestAt_ = now + delay_;
    if (requestAt_ && !handed_ && now >= *requestAt_) {
      out.push_back({request_, {}});
      handed_ = true;
    }
    FaultHost::pumpEvents(purpose, out);
  }
  // The report is up, the files closed, when it pauses before its key wait;
  // an ending without a report puts the screen back.
  void pauseBriefly() override { answered(); }
  void restore() override {
    answered();
    FaultHost::restore();
  }
  std::int64_t nowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
  }

  bool requested() const { return handed_; }
  // Pumps after the one that handed the request over and before the answer:
  // none for a game that acts on it at once, however fast the machine is.
  int pumpsAfterRequest() const { return pumpsAfterRequest_; }
  // From the request to the answer; none if either is missing.
  std::optional<Clock::duration> latency() const {
    if (!requestAt_ || !answeredAt_ || *answeredAt_ < *requestAt_) return std::nullopt;
    return *answeredAt_ - *requestAt_;
  }

 private:
  void answered() {
    if (!answeredAt_) answeredAt_ = Clock::now();
  }

  HostEventKind request_;
  std::function<bool()> busy_;
  Clock::duration delay_;
  std::optional<Clock::time_point> requestAt_;
  std::optional<Clock::time_point> answeredAt_;
  bool handed_ = false;
  int pumpsAfterRequest_ = 0;
};

}  // namespace guyworld::testing
