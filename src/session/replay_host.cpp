#include "session/replay_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace guyworld {
namespace {

constexpr double MICROS_PER_SECOND = 1e6;
// While it waits for its next event, a playback looks this often at what
// the player did, so that a key of theirs takes over at once.
constexpr std::int64_t PLAYER_LOOK_US = 10000;

// Keys are read by the game only when it asks for one; requests come at any
// moment, as from the keyboard.
bool isRequest(const HostEvent& event) {
  return event.kind == HostEventKind::Break || event.kind == HostEventKind::Pause ||
         event.kind == HostEventKind::Close;
}

}  // namespace

void ReplayHost::sleepFor(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

ReplayHost::ReplayHost(Host& inner, std::deque<HostEvent> events, double eventsPerSecond,
                       std::function<void(int)> sleep)
    : ForwardingHost(inner),
      events_(std::move(events)),
      sleep_(std::move(sleep)),
      intervalUs_(static_cast<std::int64_t>(std::llround(MICROS_PER_SECOND / eventsPerSecond))) {
  playing_ = !events_.empty();
}

void ReplayHost::takePlayerEvents(std::vector<HostEvent>& out, std::size_t from) {
  auto taken = std::find_if(
      out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), [](const HostEvent& event) {
        return event.kind == HostEventKind::Key || event.kind == HostEventKind::Modifier ||
               event.kind == HostEventKind::Pause;
      });
  if (taken == out.end()) return;
  playing_ = false;
  if (taken->kind != HostEventKind::Pause) out.erase(taken);
}

void ReplayHost::pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) {
  if (!playing_) {
    inner().pumpEvents(purpose, out);
    return;
  }
  const std::int64_t now = inner().nowMicros();
  if (!started_) {
    started_ = true;
    lastUs_ = now;
  }
  const std::int64_t dueInUs = lastUs_ + intervalUs_ - now;
  const std::size_t before = out.size();
  if (purpose == PumpPurpose::KeyRead && dueInUs > 0) {
    // Nothing to hand over yet: a short wait, no longer than until the next
    // event is due, then a look at what the player did.
    const std::int64_t waitUs = std::min<std::int64_t>(PLAYER_LOOK_US, dueInUs);
    sleep_(static_cast<int>((waitUs + 999) / 1000));
    inner().pumpEvents(PumpPurpose::BreakCheck, out);
    takePlayerEvents(out, before);
    return;
  }
  // Only a look at what the player did: the key read is answered from the
  // recording.
  inner().pumpEvents(PumpPurpose::BreakCheck, out);
  takePlayerEvents(out, before);
  if (!playing_ || dueInUs > 0) return;
  const HostEvent& next = events_.front();
  if (purpose != PumpPurpose::KeyRead && !isRequest(next)) return;
  out.push_back(next);
  events_.pop_front();
  lastUs_ = now;
  if (events_.empty()) playing_ = false;
}

}  // namespace guyworld
