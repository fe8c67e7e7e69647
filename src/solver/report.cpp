/*
 * Turns the findings on a World and its search into text, and reads sizes and counts back from
 * text. summarise() and reportOn() go over the playfield and fill plain structs, which describe()
 * and reportText() then word. The first pair works from the codes in the grid, while the second
 * also looks at the values as read, before rounding. The other functions take a finished result or
 * a number and keep no state between calls.
 */
#include "solver/report.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace guyworld::solver {
namespace {

bool isBorder(int column, int row) {
  return column == FIRST_COLUMN || column == GRID_COLUMNS - 1 || row == FIRST_ROW ||
         row == GRID_ROWS - 1;
}

// The count is tested before it goes up, so only the first open cell sets the place. Callers must
// therefore pass the cells of a side in scan order.
void checkCell(SideCheck& side, const World& board, int column, int row) {
  if (board.at(column, row) == Wall) return;
  if (side.openCells++ == 0) {
    side.firstOpenColumn = column;
    side.firstOpenRow = row;
  }
}

std::string cellText(int column, int row) {
  return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Gives, say, "last column 60 no (2 cells, first (60, 7))", or "last column 60 yes" when every
// cell is Wall.
std::string sideText(const char* name, int at, const SideCheck& side) {
  std::string text = std::string(name) + ' ' + std::to_string(at);
  if (side.closed()) return text + " yes";
  return text + " no (" + std::to_string(side.openCells) +
         (side.openCells == 1 ? " cell" : " cells") + ", first " +
         cellText(side.firstOpenColumn, side.firstOpenRow) + ")";
}

}  // namespace

WorldSummary summarise(const World& world) {
  WorldSummary summary;
  // Closed until one border cell proves otherwise; the field's own default is false.
  summary.closed = true;
  forEachPlayfieldCell([&](int column, int row) {
    const int code = world.at(column, row);
    // A code of no tile kind, such as -1, must not be used to index the array.
    if (tileKindOf(code)) {
      ++summary.tiles[static_cast<std::size_t>(code)];
    } else {
      ++summary.otherValues;
    }
    if (isBorder(column, row) && code != Wall) summary.closed = false;
  });
  summary.guyCell = locateGuy(world);
  return summary;
}

std::string describe(const WorldSummary& summary) {
  std::ostringstream out;
  for (const TileKind& kind : TILE_KINDS) {
    // The kind with code 0 gets no comma before it, so the line reads right only while that kind
    // comes first in TILE_KINDS.
    out << (kind.code ? ", " : "") << kind.name << ' '
        << summary.tiles[static_cast<std::size_t>(kind.code)];
  }
  if (summary.otherValues) out << ", other values " << summary.otherValues;
  out << "; " << (summary.closed ? "closed by Walls" : "open border");
  if (summary.guyCell) {
    out << "; Guy at column " << columnOf(*summary.guyCell) << ", row " << rowOf(*summary.guyCell);
  } else {
    out << "; no Guy";
  }
  return out.str();
}

WorldReport reportOn(const WorldReading& reading) {
  WorldReport report;
  const World& board = reading.world;
  forEachPlayfieldCell([&](int column, int row) {
    const float value = reading.valueAt(column, row);
    // Tested as read, so 4.5 goes to the other values; the grid holds it rounded to a Guy, so the
    // test below lists it among the Guys as well.
    if (tileKindOf(value)) {
      ++report.tiles[static_cast<std::size_t>(value)];
    } else {
      report.otherValues.push_back({column, row, value});
    }
    if (board.at(column, row) == Guy) report.guys.push_back({column, row, value});
  });
  // A corner lies on two sides, so one open corner is counted in both. Rising rows and columns
  // keep the first open cell the first in scan order.
  for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
    checkCell(report.firstColumn, board, FIRST_COLUMN, row);
    checkCell(report.lastColumn, board, GRID_COLUMNS - 1, row);
  }
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    checkCell(report.topRow, board, column, FIRST_ROW);
    checkCell(report.lastRow, board, column, GRID_ROWS - 1);
  }
  report.locatedCell = reading.locatedCell;
  return report;
}

std::string valueText(float value) {
  // Fixed notation: the longest a single-precision value can need is 3.4e38
  // (39 digits) or the smallest subnormal (45 decimals and "-0.").
#if __cpp_lib_to_chars >= 201611L
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, written.ptr);
#else
  // A library without the floating-point conversion (the page's solver):
  // the fewest decimals that read back as the same value.
  char text[128];
  // 2.4 fails as "2" and stops at one decimal. The bound ends the loop for a NaN, which equals
  // nothing, and keeps the text within the buffer: a sign, 39 digits, a point and 59 decimals make
  // 100 characters.
  for (int decimals = 0; decimals < 60; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
#endif
}

std::string reportText(const WorldReport& report) {
  std::ostringstream out;
  out << "Tiles: ";
  for (const TileKind& kind : TILE_KINDS) {
    out << (kind.code ? ", " : "") << kind.name << ' '
        << report.tiles[static_cast<std::size_t>(kind.code)];
  }

  out << "\nOther values: ";
  if (report.otherValues.empty())
    out << "none";
  else
    out << report.otherValues.size() << ": ";
  for (std::size_t i = 0; i < report.otherValues.size() && i < OTHER_VALUES_LISTED; ++i) {
    const ValueAt& other = report.otherValues[i];
    out << (i ? ", " : "") << valueText(other.value) << " at " << cellText(other.column, other.row);
    // The rules play the rounded value, though no picture shows it.
    const TileKind* stored = tileKindOf(storedCellValue(other.value).value_or(-1));
    // Without a stored value the lookup is made with -1, which is no tile kind, so nothing is
    // added.
    if (stored) out << " stored as " << stored->name;
  }
  // With 13 other values, ten are listed and ", and 3 more" follows.
  if (report.otherValues.size() > OTHER_VALUES_LISTED)
    out << ", and " << report.otherValues.size() - OTHER_VALUES_LISTED << " more";

  out << "\nGuys: ";
  if (report.guys.empty())
    out << "none";
  else
    out << report.guys.size() << ": ";
  for (std::size_t i = 0; i < report.guys.size(); ++i) {
    const ValueAt& guy = report.guys[i];
    out << (i ? ", " : "") << cellText(guy.column, guy.row);
    if (guy.value != static_cast<float>(Guy))
      out << " from " << valueText(guy.value) << " (not drawn)";
    if (cellIndex(guy.column, guy.row) == report.locatedCell) out << " located";
  }

  out << "\nClosed: " << sideText("last column", GRID_COLUMNS - 1, report.lastColumn) << ", "
      << sideText("last row", GRID_ROWS - 1, report.lastRow) << "; "
      << sideText("first column", FIRST_COLUMN, report.firstColumn) << ", "
      << sideText("top row", FIRST_ROW, report.topRow) << "\n";
  return out.str();
}

std::string deadEndText(const DeadEndReport& report) {
  if (report.verdict == Verdict::GaveUp || report.verdict == Verdict::NoGuy) return {};
  std::ostringstream out;
  out << "Reachable positions: " << report.positions;
  if (report.areas) out << " in " << report.areas << " areas";
  out << "\n"
      << "Dead ends: " << report.deadEnds << " (winnable " << report.winnable << ")\n"
      << "Trap moves: " << report.trapMoves
      << ", positions on the solution with a trap: " << report.trapsOnSolution << "\n";
  return out.str();
}

// Takes the largest unit that divides the size exactly, so nothing is rounded and parseMemory()
// reads the same size back: one and a half G gives "1536M", and 1000 stays "1000". Zero prints as
// "0", which parseMemory() refuses.
std::string memoryText(std::size_t bytes) {
  static constexpr char UNITS[] = {'G', 'M', 'K'};
  for (int unit = 0; unit < 3; ++unit) {
    const std::size_t size = std::size_t{1} << (10 * (3 - unit));
    if (bytes >= size && bytes % size == 0) return std::to_string(bytes / size) + UNITS[unit];
  }
  return std::to_string(bytes);
}

std::optional<std::size_t> parseMemory(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  // A number too large for size_t fails here, and so does a sign or a leading space, which
  // from_chars does not accept for an unsigned type.
  if (read.ec != std::errc{} || read.ptr == text.data()) return std::nullopt;
  int shift = 0;
  // A single character left over must be a unit. With none left the number is in bytes; two or
  // more, as in "64KB", are refused.
  if (read.ptr + 1 == end) {
    switch (*read.ptr) {
      case 'K':
        shift = 10;
        break;
      case 'M':
        shift = 20;
        break;
      case 'G':
        shift = 30;
        break;
      default:
        return std::nullopt;
    }
  } else if (read.ptr != end) {
    return std::nullopt;
  }
  // Checked before the shift, which would silently drop the high bits: with a 64-bit size_t, G
  // allows at most 2^34 - 1.
  if (value == 0 || value > (~std::size_t{0} >> shift)) return std::nullopt;
  return value << shift;
}

std::string solutionText(const Solution& solution, const SearchLimits& limits) {
  std::ostringstream out;
  if (solution.verdict == Verdict::Winnable) {
    out << "Moves: " << solution.moves.size() << ", pushes: " << solution.pushes
        << ", positions explored: " << solution.positionsExplored << "\n"
        << "Solution: " << movesText(solution.moves) << "\n";
    // The moves above do win, but a shorter win is not ruled out, so the lower bound from
    // fewestMoves goes beside them.
    if (!solution.shortest) {
      out << "winnable, not proved shortest: " << solution.moves.size() << " moves, "
          << solution.pushes << " pushes\n"
          << "No solution takes fewer than " << solution.fewestMoves << " moves.\n";
    }
    return out.str();
  }
  out << "Positions explored: " << solution.positionsExplored << "\nSolution: ";
  switch (solution.verdict) {
    case Verdict::NotWinnable:
      out << "none, not winnable";
      break;
    case Verdict::NoGuy:
      out << "none, not winnable: no Guy to move";
      break;
    default:
      out << "unknown, gave up at the budget of " << memoryText(limits.maxMemory)
          << " of memory, holding " << sizeText(solution.memoryUsed) << " at the most";
      break;
  }
  out << "\n";
  return out.str();
}

}  // namespace guyworld::solver

namespace guyworld::solver {

std::string sizeText(std::size_t bytes) {
  static constexpr char UNITS[] = {'G', 'M', 'K'};
  for (int unit = 0; unit < 3; ++unit) {
    const std::size_t size = std::size_t{1} << (10 * (3 - unit));
    // Stops at the first unit the size reaches: 62976 bytes are below G and M, so K gives 62976 /
    // 1024, "61.5K". Unlike memoryText() this rounds, and parseMemory() does not take the decimal
    // point.
    if (bytes < size) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%c",
                  static_cast<double>(bytes) / static_cast<double>(size), UNITS[unit]);
    return text;
  }
  return std::to_string(bytes);
}

std::optional<std::size_t> parseCount(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12x" leaves a character over and an empty text has no digits.
  // Zero is refused too, so a returned count is at least 1.
  if (read.ec != std::errc{} || read.ptr != end || value == 0) return std::nullopt;
  return value;
}

std::string phasesText(const Solution& solution) {
  std::ostringstream out;
  for (const Phase& phase : solution.phases) {
    out << "Search " << phase.name << ": " << phase.outcome;
    // A phase with no moves to tell of leaves this phrase out.
    if (phase.moves > 0) out << " in " << phase.moves << " moves";
    out << ", " << phase.positions << " positions, " << sizeText(phase.memory) << "\n";
  }
  return out.str();
}

}  // namespace guyworld::solver
