// guyworld-icon: the program's icon, drawn by the game's own tile pictures: a
// Guy pushing a Rock towards a Hole between two Walls, scaled up by whole
// pixels onto a transparent square.
//
//   guyworld-icon SIZE OUT.png            the icon as a PNG, for the menu entry
//   guyworld-icon --source SIZE OUT.cpp   the same picture as the window's
//                                         WindowIcon (host_sdl/window_icon.h)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>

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
      guyworld::drawCursor() = {(FIRST_CELL + column) * CELL_SIZE, (FIRST_CELL + row) * CELL_SIZE};
      ICON_TILES[row][column]();
    }
  }
}

// The picture as C++ source of the window's icon.
void writeSource(const char* file, const guyworld::Picture& icon) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "// The window's icon, drawn by guyworld-icon at build time.\n"
      << "#include \"host_sdl/window_icon.h\"\n\n"
      << "namespace guyworld {\n\n"
      << "static_assert(ICON_TRANSPARENT == " << static_cast<int>(guyworld::TRANSPARENT)
      << ", \"the window and the icon files mean one margin colour\");\n\n"
      << "namespace {\n\nconstexpr std::uint8_t COLOURS[] = {";
  for (std::size_t i = 0; i < icon.colours.size(); ++i) {
    out << (i % 32 == 0 ? "\n    " : " ") << static_cast<int>(icon.colours[i]) << ",";
  }
  out << "\n};\n\n}  // namespace\n\nconst WindowIcon WINDOW_ICON = {" << icon.width
      << ", COLOURS};\n\n}  // namespace guyworld\n";
  out.close();
  if (!out) throw std::runtime_error(std::string("cannot write ") + file);
}

}  // namespace

int main(int argc, char** argv) {
  const bool source = argc == 4 && std::strcmp(argv[1], "--source") == 0;
  if (argc != 3 && !source) {
    std::fputs("usage: guyworld-icon [--source] SIZE OUT\n", stderr);
    return 2;
  }
  const char* sizeText = argv[argc - 2];
  const char* outFile = argv[argc - 1];
  const int size = std::atoi(sizeText);
  if (size < ICON_PIXELS) {
    std::fprintf(stderr, "guyworld-icon: the icon needs at least %d pixels\n", ICON_PIXELS);
    return 2;
  }
  try {
    const guyworld::Framebuffer screen = guyworld::drawOnHeadlessScreen(drawIconCells);
    const int corner = FIRST_CELL * CELL_SIZE - HALF_CELL;
    const guyworld::Picture cells =
        guyworld::cropScreen(screen, corner, corner, ICON_PIXELS, ICON_PIXELS);
    const guyworld::Picture icon = guyworld::scaleOntoCanvas(cells, size / ICON_PIXELS, size);
    if (source) {
      writeSource(outFile, icon);
    } else {
      guyworld::writePng(outFile, icon);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "guyworld-icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
