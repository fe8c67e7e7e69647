// Plays recorded events back into the game at a pace a person can follow,
// around the host that the player uses: any key the player presses ends the
// playback, and the game goes on from there with the player at the keys.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "session/forwarding_host.h"

namespace guyworld {

class ReplayHost : public ForwardingHost {
 public:
  // sleep waits the milliseconds given; tests give one that moves their clock.
  ReplayHost(Host& inner, std::deque<HostEvent> events, double eventsPerSecond,
             std::function<void(int)> sleep = sleepFor);

  // The thread sleeps, as the waits between events must end on time: a
  // window's host may wait for its next event without a bound.
  static void sleepFor(int ms);

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override;

  bool playing() const { return playing_; }
  // Hands the keys to the player at once.
  void stop() { playing_ = false; }

 private:
  // Whether the player's events end the playback: a key, a modifier alone or
  // a pause request. The key itself is dropped, as it only asked for the
  // keys; requests go on to the game.
  void takePlayerEvents(std::vector<HostEvent>& out, std::size_t from);

  std::deque<HostEvent> events_;
  std::function<void(int)> sleep_;
  std::int64_t intervalUs_;
  std::int64_t lastUs_ = 0;
  bool started_ = false;
  bool playing_ = true;
};

}  // namespace guyworld
