// Plays the game on the headless host with the keys given and writes the
// screen the game then shows (640 x 400 or 640 x 480) as a PPM: the picture a
// window must show, scaled up, after the same keys.
//
//   headless_frame [--text ROW COL LEN] [--report TEXT] OUT.ppm [KEY...]
//       KEY: one character, or Escape, Enter, Backspace, Tab, Up, Down, Left,
//       Right, F1, Break (the break request), or Idle (a key read that finds
//       nothing). --text also prints the LEN text cells from ROW, COL of that
//       screen, so a test can see that its reference shows what it expects.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "display/screen.h"
#include "files_desktop/desktop_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "ppm.h"
#include "state/game_state.h"
#include "world/text_files.h"

using namespace guyworld;

int main(int argc, char** argv) {
  int first = 1;
  int textRow = 0;
  int textColumn = 0;
  int textLength = 0;
  if (argc > 4 && std::string(argv[1]) == "--text") {
    textRow = std::atoi(argv[2]);
    textColumn = std::atoi(argv[3]);
    textLength = std::atoi(argv[4]);
    first = 5;
  }
  static std::string report;
  if (argc > first + 1 && std::string(argv[first]) == "--report") {
    report = argv[first + 1];
    first += 2;
  }
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: headless_frame [--text ROW COL LEN] [--report TEXT] OUT.ppm [KEY...]\n");
    return 2;
  }
  const char* out = argv[first];
  HeadlessHost host;
  for (int i = first + 1; i < argc; ++i) {
    if (std::string(argv[i]) == "Break") {
      host.breakRequest();
      continue;
    }
    if (std::string(argv[i]) == "Pause") {
      host.pauseRequest();
      continue;
    }
    if (std::string(argv[i]) == "Idle") {
      host.idle();
      continue;
    }
    const std::optional<std::string> key = keyFromName(argv[i]);
    if (!key) {
      std::fprintf(stderr, "headless_frame: unknown key %s\n", argv[i]);
      return 2;
    }
    host.key(*key);
  }
  // The Worlds of the folder it is started in, as the game's.
  useGameFiles(currentFolderFiles());
  resetGame(host);
  const ProgramEnd ending =
      report.empty() ? runProgram([] { runGame(); }) : runProgram([] { reportFatalError(report); });
  if (ending.kind != EndingKind::KeysExhausted && report.empty()) {
    std::fprintf(stderr, "headless_frame: the game ended before its keys ran out\n");
    return 3;
  }
  window_test::Image image;
  image.width = SCREEN_WIDTH;
  image.height = screenMode() == ScreenMode::Graphics ? SCREEN_HEIGHT : TEXT_SCREEN_HEIGHT;
  const Framebuffer& pixels = framebuffer();
  for (int i = 0; i < image.width * image.height; ++i)
    image.pixels.push_back(window_test::PALETTE[pixels[static_cast<std::size_t>(i)] & 15]);
  if (textLength > 0) std::printf("%s\n", textAt(pixels, textRow, textColumn, textLength).c_str());
  return window_test::writePpm(out, image) ? 0 : 1;
}
