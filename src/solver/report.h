// What guyworld-solve tells of a World: the tiles it holds, the values that
// are no tile kind, its Guys and the one the game locates, which sides of the
// playfield are closed by Walls, and what the search found.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/search.h"
#include "world/tile_kinds.h"
#include "world/world_reading.h"

namespace guyworld::solver {

inline constexpr std::size_t TILE_KIND_COUNT = TILE_KINDS.size();

// What a World holds, in short, for the World generator's line.
struct WorldSummary {
  std::array<int, TILE_KIND_COUNT> tiles{};  // playfield cells of each kind
  int otherValues = 0;                       // playfield cells that hold no tile kind
  bool closed = false;                       // column 3, column 60, row 5, row 44 all Wall
  std::optional<int> guyCell;                // the Guy the locator finds
};
WorldSummary summarise(const World& world);
std::string describe(const WorldSummary& summary);

struct ValueAt {
  int column = 0;
  int row = 0;
  float value = 0;  // as read
};

// A side of the playfield and the cells along it that are not Wall in the
// grid (a rounded 1.4 is a Wall there, though nothing is drawn for it).
struct SideCheck {
  int openCells = 0;
  int firstOpenColumn = 0;  // the first in scan order
  int firstOpenRow = 0;
  bool closed() const { return openCells == 0; }
};

struct WorldReport {
  // Values read exactly as a kind's code: what the loader draws.
  std::array<int, TILE_KIND_COUNT> tiles{};
  // Values that are no tile kind (7, -1, 2.4, ...), in file order.
  std::vector<ValueAt> otherValues;
  // The Guys in the grid, in scan order, with the value each was read from
  // (4.5 is stored as a Guy that is neither drawn nor seen by the file scan).
  std::vector<ValueAt> guys;
  int locatedCell = -1;  // as in WorldReading
  // The last column and row are the grid's own, with no cells beyond; off
  // the first column and the top row lie the outer cells.
  SideCheck lastColumn, lastRow, firstColumn, topRow;
};

WorldReport reportOn(const WorldReading& reading);

// The shortest text that reads back as the same single-precision value,
// without a power of ten: 7, -1, 2.4, 0.5.
std::string valueText(float value);

// One line each, "Tiles: ...", "Other values: ...", "Guys: ...",
// "Closed: ...", each ending in a line feed. The other values are listed up
// to OTHER_VALUES_LISTED.
inline constexpr std::size_t OTHER_VALUES_LISTED = 10;
std::string reportText(const WorldReport& report);

// "Moves: ..., pushes: ..., positions explored: ..." and "Solution: ...",
// and for a solution not proved the shortest, "winnable, not proved
// shortest: M moves, P pushes" and the fewest moves the proof came to; a
// search that gave up names the memory budget of `limits` and the most it
// held.
std::string solutionText(const Solution& solution, const SearchLimits& limits = {});

// "Reachable positions: ...", "Dead ends: ..." and "Trap moves: ..." of a
// count that answered; nothing for one that gave up or found no Guy.
std::string deadEndText(const DeadEndReport& report);

// A size in bytes the way --max-memory takes it: "1G", "512M", "64K" or
// plain bytes, in binary multiples.
std::string memoryText(std::size_t bytes);
std::optional<std::size_t> parseMemory(std::string_view text);
// A size to a tenth in the largest binary unit it reaches: "1023.9M",
// "61.5K", "512" bytes.
std::string sizeText(std::size_t bytes);
// A whole number above zero, in plain digits.
std::optional<std::size_t> parseCount(std::string_view text);

// A line for each search solve() ran: "Search NAME: OUTCOME[ in N moves],
// P positions, SIZE".
std::string phasesText(const Solution& solution);

}  // namespace guyworld::solver
