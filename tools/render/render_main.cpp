// guyworld-render: draws a World file into a PNG, pixel for pixel as the game
// shows it once the World is loaded.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "picture.h"
#include "render_world.h"

namespace {

constexpr const char* USAGE =
    "usage: guyworld-render [--playfield] FILE.dat OUT.png\n"
    "       guyworld-render --help | --version\n"
    "Draws the World in FILE.dat as the game shows it: the whole 640 x 480\n"
    "screen, or with --playfield only the 581 x 401 pixels of its cells.\n";

// Hands the status back so that main can print and return in one statement: 0 on stdout for
// requested help, 2 on stderr for a wrong command line.
int usage(FILE* stream, int status) {
  std::fputs(USAGE, stream);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool playfield = false;
  const char* paths[2] = {};
  int pathCount = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return usage(stdout, 0);
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("guyworld-render %s\n", GUYWORLD_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--playfield") == 0) {
      playfield = true;
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      // An option needs at least one character after the dash, so a lone "-" is taken as a path
      // instead.
      std::fprintf(stderr, "guyworld-render: unknown option %s\n", argv[i]);
      return usage(stderr, 2);
    } else if (pathCount < 2) {
      paths[pathCount++] = argv[i];
    } else {
      return usage(stderr, 2);
    }
  }
  // A third path has already returned from the loop, so this catches none or one.
  if (pathCount != 2) return usage(stderr, 2);
  try {
    const guyworld::Framebuffer screen = guyworld::renderWorld(paths[0]);
    // The World is drawn in full either way; --playfield just selects columns 25 to 605 and rows
    // 45 to 445 of the finished screen.
    const guyworld::Picture picture =
        playfield
            ? guyworld::cropScreen(screen, guyworld::PLAYFIELD_LEFT, guyworld::PLAYFIELD_TOP,
                                   guyworld::PLAYFIELD_WIDTH, guyworld::PLAYFIELD_HEIGHT)
            : guyworld::cropScreen(screen, 0, 0, guyworld::SCREEN_WIDTH, guyworld::SCREEN_HEIGHT);
    guyworld::writePng(paths[1], picture);
  } catch (const guyworld::RenderError& error) {
    // This handler must come before the one for std::exception, which is a base of RenderError and
    // would otherwise take it. The later one receives PngError and the crop's
    // std::invalid_argument.
    std::fprintf(stderr, "guyworld-render: %s: %s\n", paths[0], error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "guyworld-render: %s\n", error.what());
    return 1;
  }
  return 0;
}
