// The thin layer under the Screen: a window on the desktop, or a scripted
// host for tests. Everything the game shows or hears goes through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guyworld {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int TEXT_SCREEN_HEIGHT = 400;  // the 80 x 25 start-up text screen

// One colour number (0..15) per pixel, row by row.
using Framebuffer = std::vector<std::uint8_t>;

enum class HostEventKind {
  Key,       // a key press with a key string (ordinary or extended)
  Modifier,  // Shift, Ctrl or Alt pressed alone
  LockKey,   // Caps Lock, Num Lock or Scroll Lock
  Break,     // Ctrl+Break
  Pause,     // Pause or Ctrl+Num Lock
  Close,     // the window was closed or the process was asked to stop
};

struct HostEvent {
  HostEventKind kind = HostEventKind::Key;
  std::string key;  // for Key only
};

// Why the Screen pumps: a break check only wants break, pause and close
// requests promptly and must not wait; a key read wants the next key and
// has nothing else to do until it comes.
enum class PumpPurpose { BreakCheck, KeyRead };

class Host {
 public:
  virtual ~Host() = default;

  // Appends whatever events are ready.
  // BreakCheck: returns at once, whatever is ready or not. The Screen calls
  // it at most every millisecond while the game is busy.
  // KeyRead: with nothing ready, blocks until something happens (a key, a
  // window event, a break, pause or close request, a stop), with no
  // periodic wake-up, so that a game waiting for a key costs nothing. It
  // may return with nothing appended (say after a window event that gives
  // no event here); the Screen then simply reads again. A host that cannot
  // block (a page's event loop) waits on a promise of the next event there.
  virtual void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) = 0;

  // Shows the top `height` rows of the framebuffer (400 for the text screen,
  // 480 for the graphics screen).
  virtual void present(const Framebuffer& pixels, int height) = 0;

  virtual void beep() = 0;

  // A short pause of the fatal error report, so a key still held is not taken.
  virtual void pauseBriefly() = 0;

  // Puts the display back as the program found it (closes the window).
  virtual void restore() = 0;

  // Monotonic clock in microseconds, for pacing presents and event pumps.
  // The Screen reads it only every so many drawing calls, so it need not be
  // cheap, only steady.
  virtual std::int64_t nowMicros() = 0;

  // False where the 640 x 480 graphics screen cannot be shown.
  virtual bool hasGraphics() { return true; }
};

}  // namespace guyworld
