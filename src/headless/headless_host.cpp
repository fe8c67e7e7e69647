/*
 * Feeds scripted events to the game and turns presented pixels back into text. The builder calls
 * append steps to one queue through push and return the host, so they can be chained; pumpEvents
 * takes steps from the front, and which ones it takes depends on the purpose of the pump. The
 * reading functions stand apart from the host and work on a framebuffer handed to them, counting
 * rows and columns from 1.
 */
#include "headless/headless_host.h"

#include "display/font.h"
#include "display/screen.h"

namespace guyworld {

HeadlessHost& HeadlessHost::push(Step step) {
  script_.push_back(std::move(step));
  return *this;
}

HeadlessHost& HeadlessHost::key(std::string keyString) {
  return push({false, false, {HostEventKind::Key, std::move(keyString)}});
}

HeadlessHost& HeadlessHost::type(std::string_view text) {
  for (char c : text)
    key(std::string(1, c));
  return *this;
}

HeadlessHost& HeadlessHost::typeAhead(std::string keyString) {
  return push({false, true, {HostEventKind::Key, std::move(keyString)}});
}

HeadlessHost& HeadlessHost::modifier() {
  return push({false, false, {HostEventKind::Modifier, {}}});
}
HeadlessHost& HeadlessHost::lockKey() {
  return push({false, false, {HostEventKind::LockKey, {}}});
}
HeadlessHost& HeadlessHost::idle() {
  return push({true, false, {}});
}
HeadlessHost& HeadlessHost::breakRequest() {
  return push({false, false, {HostEventKind::Break, {}}});
}
HeadlessHost& HeadlessHost::pauseRequest() {
  return push({false, false, {HostEventKind::Pause, {}}});
}
HeadlessHost& HeadlessHost::closeRequest() {
  return push({false, false, {HostEventKind::Close, {}}});
}

void HeadlessHost::pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) {
  // Only a run at the very front goes out here; a typed-ahead step behind an ordinary one waits
  // until that one is taken.
  while (!script_.empty() && script_.front().typedAhead) {
    out.push_back(script_.front().event);
    script_.pop_front();
  }
  if (purpose == PumpPurpose::BreakCheck) {
    // An idle step at the front holds back a break request queued behind it until a key read
    // removes it.
    if (!script_.empty() && !script_.front().idle) {
      HostEventKind kind = script_.front().event.kind;
      if (kind == HostEventKind::Break || kind == HostEventKind::Pause ||
          kind == HostEventKind::Close) {
        out.push_back(script_.front().event);
        script_.pop_front();
      }
    }
    return;
  }
  // Typed-ahead keys already satisfy this read, so the next ordinary step is kept for a later one.
  if (!out.empty()) return;
  if (script_.empty()) throw ProgramEnd{EndingKind::KeysExhausted, -1, "keys exhausted"};
  Step step = std::move(script_.front());
  script_.pop_front();
  // An idle step is used up although it adds nothing to out.
  if (!step.idle) out.push_back(std::move(step.event));
}

void HeadlessHost::present(const Framebuffer& pixels, int height) {
  ++presents_;
  lastPresentedHeight_ = height;
  if (keepPresents_) lastPresented_ = pixels;
}

// Each call moves the clock one millisecond on, so the Screen's pacing of
// pumps and presents runs as it would in a window, deterministically.
std::int64_t HeadlessHost::nowMicros() {
  clock_ += 1000;
  return clock_;
}

char characterAt(const Framebuffer& pixels, int row, int column) {
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  int colour = -1;
  std::array<std::uint8_t, GLYPH_HEIGHT> bits{};
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      int pixel = pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left + x)];
      if (pixel == 0) continue;
      if (colour >= 0 && pixel != colour) return '?';
      colour = pixel;
      // The leftmost pixel is the high bit: lit pixels at x 1 and 2 give 0x40 | 0x20 = 0x60.
      bits[static_cast<std::size_t>(y)] =
          static_cast<std::uint8_t>(bits[static_cast<std::size_t>(y)] | (0x80 >> x));
    }
  }
  if (colour < 0) return ' ';
  // Code 32 needs no try, as a cell without lit pixels has returned already.
  for (int code = 33; code < 127; ++code) {
    if (FONT_GLYPHS[static_cast<std::size_t>(code)] == bits) return static_cast<char>(code);
  }
  return '?';
}

std::string textAt(const Framebuffer& pixels, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text += characterAt(pixels, row, column + i);
  return text;
}

int textColourAt(const Framebuffer& pixels, int row, int column) {
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      int pixel = pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left + x)];
      // The first lit pixel in reading order decides; a cell of mixed colours is not rejected
      // here.
      if (pixel != 0) return pixel;
    }
  }
  return -1;
}

}  // namespace guyworld
