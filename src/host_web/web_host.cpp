#include "host_web/web_host.h"

#include <emscripten.h>

#include "display/palette.h"
#include "host_web/dom_keys.h"

// The page's side (web_host.js) keeps the key events, the canvas and the
// sound. The bodies are JavaScript: each only calls the page's side, so the
// little that passes through the C++ preprocessor stays plain.
// clang-format off
EM_JS(int, gwTakeKeyEvent, (char* code, int codeSize, char* text, int textSize), {
  return Module.gwHost.takeKeyEvent(code, codeSize, text, textSize);
});
EM_ASYNC_JS(void, gwWaitForEvent, (int waitMs), { await Module.gwHost.waitForEvent(waitMs); });
EM_ASYNC_JS(void, gwYieldToPage, (), { await Module.gwHost.yieldToPage(); });
EM_ASYNC_JS(void, gwSleep, (int ms), { await Module.gwHost.sleep(ms); });
EM_JS(void, gwPresent, (const std::uint32_t* rgba, int height), {
  Module.gwHost.present(rgba, height);
});
EM_JS(void, gwBeep, (), { Module.gwHost.beep(); });
// clang-format on

namespace guyworld {
namespace {

// A busy game lets the page show frames and take keys this often.
constexpr std::int64_t YIELD_INTERVAL_US = 16000;
constexpr int PAUSE_MS = 300;
constexpr int CODE_SIZE = 32;
constexpr int TEXT_SIZE = 16;
// What the page's key queue answers when the page ends the program to start
// another run (Show me), as a closed window ends the desktop game.
constexpr int STOP_REQUEST = -2;

}  // namespace

WebHost::WebHost() : rgba_(static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT)) {
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    const PaletteRgb& rgb = PALETTE_RGB[static_cast<std::size_t>(i)];
    // Red first in memory, then green, blue and an opaque alpha.
    palette_[i] =
        0xff000000u | (std::uint32_t{rgb.blue} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.red;
  }
}

void WebHost::takeEvents(std::vector<HostEvent>& out) {
  char code[CODE_SIZE];
  char text[TEXT_SIZE];
  for (;;) {
    const int flags = gwTakeKeyEvent(code, CODE_SIZE, text, TEXT_SIZE);
    if (flags == STOP_REQUEST) out.push_back({HostEventKind::Close, {}});
    if (flags < 0) return;
    translateDomKey(code, text, flags, out);
  }
}

void WebHost::pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) {
  takeEvents(out);
  if (!out.empty()) return;
  const std::int64_t now = nowMicros();
  if (purpose == PumpPurpose::KeyRead) {
    // Sleeps on a promise that the page's next key event settles, with no
    // time-out: a game waiting for a key costs the page nothing.
    gwWaitForEvent(-1);
    lastYieldUs_ = nowMicros();
    takeEvents(out);
  } else if (now - lastYieldUs_ >= YIELD_INTERVAL_US) {
    // Busy: the page shows the frames presented meanwhile and delivers keys.
    gwYieldToPage();
    lastYieldUs_ = nowMicros();
    takeEvents(out);
  }
}

void WebHost::present(const Framebuffer& pixels, int height) {
  const std::size_t count = static_cast<std::size_t>(SCREEN_WIDTH * height);
  for (std::size_t i = 0; i < count; ++i)
    rgba_[i] = palette_[pixels[i] & 15];
  gwPresent(rgba_.data(), height);
}

void WebHost::beep() {
  gwBeep();
}

void WebHost::pauseBriefly() {
  gwSleep(PAUSE_MS);
}

std::int64_t WebHost::nowMicros() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1000.0);
}

}  // namespace guyworld
