// Run while the site is built: the game's start-up screen as the headless
// host shows it when the game first waits for a key, for the page to draw at
// once, before the game's own code has arrived (which then draws the same).
// Prints a JavaScript object: the screen's height, the palette's colours and
// the pixels row by row as runs, each a letter for its colour number (a for
// 0 to p for 15) and its length where it is more than 1.
#include <cstdio>
#include <string>

#include "display/palette.h"
#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"

int main() {
  using namespace guyworld;
  HeadlessHost host;
  resetGame(host);
  // With no key scripted, the run ends at the World prompt's first key read.
  const ProgramEnd ending = runProgram([] { runGame(); });
  if (ending.kind != EndingKind::KeysExhausted) {
    std::fprintf(stderr, "first_frame: the game ended before it asked for a key\n");
    return 1;
  }
  const int height = screenMode() == ScreenMode::Graphics ? SCREEN_HEIGHT : TEXT_SCREEN_HEIGHT;
  const Framebuffer& pixels = framebuffer();
  std::string palette;
  for (const PaletteRgb& colour : PALETTE_RGB) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    palette += std::string(palette.empty() ? "" : ",") + "\"" + hex + "\"";
  }
  std::string runs;
  const std::size_t count = static_cast<std::size_t>(SCREEN_WIDTH * height);
  for (std::size_t at = 0; at < count;) {
    std::size_t end = at;
    while (end < count && pixels[end] == pixels[at])
      ++end;
    runs += static_cast<char>('a' + (pixels[at] & 15));
    if (end - at > 1) runs += std::to_string(end - at);
    at = end;
  }
  std::printf("{\"height\":%d,\"palette\":[%s],\"runs\":\"%s\"}\n", height, palette.c_str(),
              runs.c_str());
  return 0;
}
