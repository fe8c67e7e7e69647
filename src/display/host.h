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
// requests promptly; a key read wants the next key.
enum class PumpPurpose { BreakCheck, KeyRead };

class Host {
 public:
  virtual ~Host() = default;

  // Appends whatever events are ready. With waitMs > 0 a host may block up to
  // that long when nothing is ready, so that key waits do not spin.
  virtual void pumpEvents(PumpPurpose purpose, int waitMs, std::vector<HostEvent>& out) = 0;

  // Shows the top `height` rows of the framebuffer (400 for the text screen,
  // 480 for the graphics screen).
  virtual void present(const Framebuffer& pixels, int height) = 0;

  virtual void beep() = 0;

  // A short pause of the fatal error report, so a key still held is not taken.
  virtual void pauseBriefly() = 0;

  // Puts the display back as the program found it (closes the window).
  virtual void restore() = 0;

  // Monotonic clock in microseconds, for pacing presents and event pumps.
  virtual std::int64_t nowMicros() = 0;

  // False where the 640 x 480 graphics screen cannot be shown.
  virtual bool hasGraphics() { return true; }
};

}  // namespace guyworld
