// The key queue and the event pump: keys and requests from the host, the
// break check, pause, and the key reads.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "display/keys.h"
#include "display/screen.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

// Pump host events at most this often from checkBreak: it runs before every
// drawing call, and a World draws some 46,000 of them.
constexpr std::int64_t PUMP_INTERVAL_US = 1000;
// Present at most once a display frame while the game is busy drawing.
constexpr std::int64_t PRESENT_INTERVAL_US = 16000;
// Reading the clock at every check would cost more than most drawing calls
// themselves, so it is read once every so many calls: as many as took about
// this long before, and never more than the most, so that even as many of
// the slowest call (a fill of the whole screen, about 1 ms) keep a request
// waiting no longer than a display frame.
constexpr std::int64_t CLOCK_STRIDE_US = 100;
constexpr int MOST_CALLS_PER_CLOCK = 16;
// Keys beyond this are dropped, so a held key cannot grow the queue without
// bound while the game is busy.
constexpr std::size_t KEY_QUEUE_LIMIT = 1024;

// Returns the queued entry, or null for a key dropped at the limit.
QueuedKey* queueKey(const std::string& key) {
  if (screenState.keys.size() >= KEY_QUEUE_LIMIT) return nullptr;
  screenState.keys.push_back({key});
  return &screenState.keys.back();
}

// Files keys into the queue and requests into their flags; returns whether a
// key press (a key or a modifier alone) was among the events, and the first
// one into firstPress if given.
bool absorbEvents(HostEvent* firstPress = nullptr) {
  bool pressed = false;
  for (const HostEvent& event : screenState.events) {
    switch (event.kind) {
      case HostEventKind::Key: {
        QueuedKey* queued = queueKey(event.key);
        if (!pressed && firstPress) {
          // Told as taken by the wait it ends, so not again if read later.
          *firstPress = event;
          if (queued) queued->taken = true;
        }
        pressed = true;
        break;
      }
      case HostEventKind::Modifier:
        if (!pressed && firstPress) *firstPress = event;
        pressed = true;
        break;
      case HostEventKind::LockKey:
        break;
      case HostEventKind::Break:
        screenState.breakRequest = true;
        break;
      case HostEventKind::Pause:
        screenState.pauseRequest = true;
        break;
      case HostEventKind::Close:
        screenState.closeRequest = true;
        break;
    }
  }
  screenState.events.clear();
  return pressed;
}

[[noreturn]] void endForClose() {
  screenState.closeRequest = false;
  endProgram();
}

// Pause: wait for a key other than the modifiers, Insert and the lock keys,
// and drop it. Keys after it in the same batch stay queued.
void holdPause() {
  screenState.pauseRequest = false;
  presentIfDirty();
  for (;;) {
    pumpHost(PumpPurpose::KeyRead);
    std::vector<HostEvent> batch;
    batch.swap(screenState.events);
    bool resumed = false;
    for (const HostEvent& event : batch) {
      if (resumed) {
        screenState.events.push_back(event);
        continue;
      }
      switch (event.kind) {
        case HostEventKind::Key:
          if (event.key != keys::INSERT) {
            noteTaken(event);
            resumed = true;
          }
          break;
        case HostEventKind::Break:
          screenState.breakRequest = true;
          resumed = true;
          break;
        case HostEventKind::Close:
          screenState.closeRequest = true;
          resumed = true;
          break;
        default:
          break;
      }
    }
    absorbEvents();
    if (resumed) return;
  }
}

void actOnRequests() {
  for (;;) {
    if (screenState.closeRequest) {
      noteTaken({HostEventKind::Close, {}});
      endForClose();
    }
    if (screenState.breakRequest) {
      noteTaken({HostEventKind::Break, {}});
      breakProgram();
    }
    if (!screenState.pauseRequest) return;
    noteTaken({HostEventKind::Pause, {}});
    holdPause();
  }
}

// One pump of a key read, its events filed and its requests acted on; returns
// whether a key was pressed, the first press into firstPress if given. A key
// read may have slept in the host, so the pump is timed from its return: the
// break check right after it does not pump again at once.
bool readHostKeys(HostEvent* firstPress = nullptr) {
  pumpHost(PumpPurpose::KeyRead);
  screenState.lastPumpUs = screenState.host->nowMicros();
  const bool pressed = absorbEvents(firstPress);
  actOnRequests();
  return pressed;
}

}  // namespace

void noteTaken(const HostEvent& event) {
  if (screenState.takenObserver) screenState.takenObserver(event);
}

void setTakenEventObserver(std::function<void(const HostEvent&)> observer) {
  screenState.takenObserver = std::move(observer);
}

void pumpHost(PumpPurpose purpose) {
  screenState.events.clear();
  screenState.host->pumpEvents(purpose, screenState.events);
}

std::string pollKey() {
  checkBreak();
  if (screenState.keys.empty()) {
    presentIfDirty();
    readHostKeys();
  }
  if (screenState.keys.empty()) return {};
  QueuedKey front = std::move(screenState.keys.front());
  screenState.keys.pop_front();
  if (!front.taken) noteTaken({HostEventKind::Key, front.key});
  return front.key;
}

void waitKey() {
  checkBreak();
  presentIfDirty();
  HostEvent press;
  while (!readHostKeys(&press)) {
  }
  noteTaken(press);
}

void checkBreak() {
  if (screenState.reporting) return;
  if (--screenState.callsUntilClock > 0) {
    // Each pump acts on the requests it files; this only keeps one left
    // standing from waiting for the next clock reading.
    if (screenState.breakRequest || screenState.pauseRequest || screenState.closeRequest) {
      actOnRequests();
    }
    return;
  }
  // One clock reading serves both pacings and the stride's own.
  const std::int64_t now = screenState.host->nowMicros();
  const std::int64_t spent = now - screenState.lastClockUs;
  screenState.lastClockUs = now;
  int& stride = screenState.clockStride;
  if (spent < CLOCK_STRIDE_US / 2) {
    stride = std::min(stride * 2, MOST_CALLS_PER_CLOCK);
  } else if (spent > CLOCK_STRIDE_US * 2) {
    // Slower calls: as few as fit, at once, so a break is not kept waiting.
    stride = static_cast<int>(std::max<std::int64_t>(1, stride * CLOCK_STRIDE_US / spent));
  }
  screenState.callsUntilClock = stride;
  if (now - screenState.lastPumpUs >= PUMP_INTERVAL_US) {
    pumpHost(PumpPurpose::BreakCheck);
    screenState.lastPumpUs = now;
    absorbEvents();
  }
  actOnRequests();
  if (screenState.dirty && now - screenState.lastPresentUs >= PRESENT_INTERVAL_US) presentNow();
}

void checkBreakBeforeWait() {
  screenState.callsUntilClock = 1;
  checkBreak();
}

std::string takeKey() {
  for (;;) {
    std::string key = pollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace guyworld
