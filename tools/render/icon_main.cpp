// guyworld-icon: the program's icon, drawn by the game's own tile pictures: a
// Guy pushing a Rock towards a Hole between two Walls, scaled up by whole
// pixels onto a transparent square.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "display/tiles.h"
#include "picture.h"
#include "render_world.h"

namespace {

using guyworld::CELL_SIZE;
using guyworld::HALF_CELL;

constexpr int ICON_CELLS = 3;
constexpr int ICON_PIXELS = ICON_CELLS * CELL_SIZE + 1;  // neighbours share edges
constexpr int FIRST_CELL = 1;

void (*const ICON_TILES[ICON_CELLS][ICON_CELLS])() = {
    {guyworld::drawWall, guyworld::drawWall, guyworld::drawWall},
    {guyworld::drawGuy, guyworld::drawRock, guyworld::drawHole},
    {guyworld::drawWall, guyworld::drawWall, guyworld::drawWall},
};

// Column by column, as the loader draws, so the shared edges come out alike.
void drawIconCells() {
  for (int column = 0; column < ICON_CELLS; ++column) {
    for (int row = 0; row < ICON_CELLS; ++row) {
      guyworld::DrawCursor = {(FIRST_CELL + column) * CELL_SIZE, (FIRST_CELL + row) * CELL_SIZE};
      ICON_TILES[row][column]();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: guyworld-icon SIZE OUT.png\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < ICON_PIXELS) {
    std::fprintf(stderr, "guyworld-icon: the icon needs at least %d pixels\n", ICON_PIXELS);
    return 2;
  }
  try {
    const guyworld::Framebuffer screen = guyworld::drawOnHeadlessScreen(drawIconCells);
    const int corner = FIRST_CELL * CELL_SIZE - HALF_CELL;
    const guyworld::Picture cells =
        guyworld::cropScreen(screen, corner, corner, ICON_PIXELS, ICON_PIXELS);
    guyworld::writePng(argv[2], guyworld::scaleOntoCanvas(cells, size / ICON_PIXELS, size));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "guyworld-icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
