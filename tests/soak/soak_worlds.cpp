#include "soak/soak_worlds.h"

#include <fstream>
#include <iterator>

#include "support/world_bytes.h"
#include "world/grid.h"

namespace guyworld::soak {
namespace {

using testing::WorldLayout;

int cellIndex(int column, int row) {
  return (column - FIRST_COLUMN) * 40 + (row - FIRST_ROW);
}

// Endings on all four sides: any direction key wins.
WorldLayout winWorld() {
  WorldLayout layout(Wall);
  layout.set(30, 25, Guy).set(30, 24, Ending).set(30, 26, Ending).set(29, 25, Ending);
  return layout.set(31, 25, Ending);
}

// Up: a Rock to push into a Hole, then an Ending. Right: a Rock that sticks
// against an Ending. Left a Hole, down Black.
WorldLayout mixedWorld() {
  WorldLayout layout(Wall);
  layout.set(30, 25, Guy);
  layout.set(30, 24, Rock).set(30, 23, Hole).set(30, 22, Floor).set(30, 21, Ending);
  layout.set(31, 25, Floor).set(32, 25, Rock).set(33, 25, Floor).set(34, 25, Floor);
  layout.set(35, 25, Ending);
  layout.set(29, 25, Hole).set(30, 26, Black);
  return layout;
}

// A closed room of everything, the same every run.
WorldLayout fieldWorld() {
  Rng rng(0x5EEDF1E1Dull);
  WorldLayout layout(Floor);
  for (int column = 4; column <= 59; ++column) {
    for (int row = 6; row <= 43; ++row) {
      int roll = rng.below(100);
      int code = roll < 60   ? Floor
                 : roll < 72 ? Wall
                 : roll < 84 ? Rock
                 : roll < 92 ? Hole
                 : roll < 96 ? Black
                             : Ending;
      layout.set(column, row, code);
    }
  }
  layout.closeBorders();
  return layout.set(31, 25, Guy).set(32, 25, Floor).set(30, 25, Floor);
}

// Open to the right and below: the Guy and a Rock stand by the grid's last
// column and row, where a move would lead beyond the grid.
WorldLayout openCornerWorld() {
  WorldLayout layout(Floor);
  layout.set(59, 43, Guy).set(60, 43, Rock).set(59, 44, Rock).set(58, 44, Rock);
  return layout.set(60, 42, Rock).set(57, 43, Hole);
}

// Open to the left and above: Rocks to push onto the outer cells.
WorldLayout openEdgeWorld() {
  WorldLayout layout(Floor);
  return layout.set(4, 6, Guy).set(3, 6, Rock).set(4, 5, Rock).set(5, 5, Rock).set(3, 8, Hole);
}

std::string oddWorldBytes() {
  WorldLayout layout(Floor);
  layout.closeBorders().set(30, 25, Guy).set(30, 23, Floor);
  std::vector<std::string> lines;
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      lines.push_back(testing::valueLine(layout.at(column, row)));
  }
  auto put = [&](int column, int row, const char* text) {
    lines[static_cast<std::size_t>(cellIndex(column, row))] = text;
  };
  put(31, 25, " 4.5 \r\n");   // a Guy in the grid that is not drawn
  put(29, 25, " 7 \r\n");     // no tile kind
  put(30, 24, " 2.4 \r\n");   // a Rock in the grid, not drawn
  put(30, 26, " 5abc \r\n");  // an Ending
  const char* odd[] = {"-1 \r\n",     " .5 \r\n",    " &H3 \r\n", " &O6 \r\n", " 1E1 \r\n",
                       " 32767 \r\n", "-32768 \r\n", "\r\n",      " 1d0 \r\n", "\t6\r\n",
                       " +3 \r\n",    " 2.5 \r\n",   " 3.5 \r\n", " x \r\n",   " 6.4 \r\n"};
  std::size_t k = 0;
  for (int row = 8; row <= 40; row += 2)
    put(10, row, odd[k++ % std::size(odd)]);
  std::string bytes;
  for (const std::string& line : lines)
    bytes += line;
  return bytes;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

std::vector<FixtureWorld> fixtureWorlds(const std::filesystem::path& defaultWorlds,
                                        std::string& note) {
  std::vector<FixtureWorld> worlds = {
      {"T-Win", WorldKind::Small, winWorld().bytes()},
      {"T-Mix", WorldKind::Small, mixedWorld().bytes()},
      {"T-Field", WorldKind::Small, fieldWorld().bytes()},
      {"T-Corner", WorldKind::Open, openCornerWorld().bytes()},
      {"T-Edge", WorldKind::Open, openEdgeWorld().bytes()},
      {"T-Empty", WorldKind::Open, WorldLayout(Floor).bytes()},
      {"T-Odd", WorldKind::Odd, oddWorldBytes()},
      {"T-Junk", WorldKind::Junk, {}},
      {"T-Short", WorldKind::Short, {}},
      {"T-None", WorldKind::Missing, {}},
  };
  for (const char* name : {"M1-Norm", "M1-Hard"}) {
    std::filesystem::path path = defaultWorlds / (std::string(name) + ".dat");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      worlds.push_back({name, WorldKind::Default, readFile(path)});
    } else {
      note += std::string(note.empty() ? "" : "; ") + path.string() + " not found";
    }
  }
  return worlds;
}

std::string junkBytes(Rng& rng) {
  std::string bytes;
  if (rng.chance(0.4)) {
    const int length = rng.chance(0.2) ? rng.between(0, 16) : rng.between(0, 24000);
    for (int i = 0; i < length; ++i)
      bytes += static_cast<char>(rng.below(256));
    return bytes;
  }
  // Fields that are mostly numbers, some of them odd, with every kind of
  // separator; about as many as a World holds, so some of them load.
  static const std::vector<std::string> tokens = {
      "0",  "1",   "2",     "3",      "4",    "5",      "6",    "0",  "1",   "4",  "7",
      "-1", "2.5", ".5",    "&H4",    "&O7",  "1E1",    "1D-1", "+2", "-",   ".",  "E",
      "&H", "x",   "99999", "-40000", "1E39", "3.4E38", "",     "  ", "\t1", "\n2"};
  const int fields = rng.between(2000, 2600);
  for (int i = 0; i < fields; ++i) {
    bytes +=
        rng.chance(0.05) ? std::string(1, static_cast<char>(rng.below(256))) : rng.pick(tokens);
    int separator = rng.below(100);
    bytes += separator < 60 ? " \r\n" : separator < 80 ? " " : separator < 95 ? "," : "\n";
    if (rng.chance(0.0002)) bytes += '\x1a';
  }
  return bytes;
}

std::string cutShortBytes(Rng& rng) {
  static const std::string whole = fieldWorld().bytes();
  return whole.substr(0, static_cast<std::size_t>(rng.below(static_cast<int>(whole.size()))));
}

}  // namespace guyworld::soak
