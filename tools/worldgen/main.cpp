// guyworld-worldgen LAYOUT OUT.dat
// guyworld-worldgen --help | --version
//
// Writes the World file of a text layout in the exact form the World editor
// writes: 2320 lines " d \r\n", column by column from the top left.
//
// A layout is 40 lines of 58 characters, one per playfield cell, row by row
// from the top as the World is seen on the screen:
//
//   '#' Wall    ' ' or '.' Floor    'o' Rock    '^' or 'O' Hole
//   '@' Guy     'E' Ending          'x' Black
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "solver/layout.h"
#include "solver/report.h"
#include "world/world.h"
#include "world/world_file.h"

namespace {

constexpr const char* USAGE =
    "usage: guyworld-worldgen LAYOUT OUT.dat\n"
    "       guyworld-worldgen --help | --version\n"
    "Writes the World file of a text layout (40 lines of 58 cells: # Wall,\n"
    "blank or . Floor, o Rock, ^ or O Hole, @ Guy, E Ending, x Black).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace guyworld;
  using namespace guyworld::solver;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << USAGE;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "guyworld-worldgen " << GUYWORLD_VERSION << "\n";
      return 0;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "guyworld-worldgen: unknown option " << argument << "\n" << USAGE;
      return 2;
    }
  }
  if (argc != 3) {
    std::cerr << USAGE;
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "guyworld-worldgen: cannot open " << argv[1] << "\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  const std::optional<World> board = parseLayout(text, &error);
  if (!board) {
    std::cerr << "guyworld-worldgen: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << worldFileBytes(*board);
  out.close();
  if (!out) {
    std::cerr << "guyworld-worldgen: cannot write " << argv[2] << "\n";
    return 2;
  }
  std::cout << argv[2] << ": " << describe(summarise(*board)) << "\n";
  return 0;
}
