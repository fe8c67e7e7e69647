// guyworld-solve's report: World files read exactly as the game reads them
// (the game's reader, loader steps and Guy locator), the strict reader held
// to the same results, the report's lines on small Worlds, and the tool's
// output and exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/sha256.h"
#include "session/session.h"
#include "solver/layout.h"
#include "solver/report.h"
#include "solver/search.h"
#include "support/game_harness.h"
#include "world/grid.h"
#include "world/text_files.h"
#include "world/tile_kinds.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_reading.h"

namespace guyworld {
namespace {

using testing::TempFolder;

// Columns 3 to 60 times rows 5 to 44, so 58 * 40 = 2320 values. The tile counts and other values
// in each expected report below add up to this number, so changing one cell of a case means
// changing two counts.
constexpr int VALUES = PLAYFIELD_CELLS;
// One value in the editor's form, five bytes long: a blank in the sign's place, the digit, a
// blank, CR and LF.
const std::string EDITOR_ZERO = " 0 \r\n";

// The value is kept as text, not as a tile code, so that a case can place fractions such as 4.5 or
// codes that no tile has.
struct Cell {
  int column;
  int row;
  const char* text;  // the value's text in the file
};

// A World file in the editor's form: `fill` in every playfield cell but the
// listed ones.
std::string worldBytes(const std::vector<Cell>& cells, const char* fill = "1") {
  // One text per cell in file order, column by column from the top row down. Starting from the
  // fill means a World of Wall needs only its other cells listed.
  std::vector<std::string> texts(VALUES, fill);
  // A cell listed twice takes its later text. The cells must lie in the playfield, as the index is
  // not checked. For example, (10, 10) becomes (10 - 3) * 40 + 10 - 5 = 285.
  for (const Cell& cell : cells) {
    texts[static_cast<std::size_t>((cell.column - FIRST_COLUMN) * PLAYFIELD_ROWS + cell.row -
                                   FIRST_ROW)] = cell.text;
  }
  std::string bytes;
  // A minus takes the place of the leading blank, so " 1 \r\n" and "-1 \r\n" are both five bytes.
  // The tool's cases rely on that width when they cut off or replace one value by its byte count.
  for (const std::string& text : texts)
    bytes += (text.starts_with('-') ? "" : " ") + text + " \r\n";
  return bytes;
}

// A small room in a World of Wall: the Guy at (10, 10) walks right onto the
// Ending at (12, 10).
const std::vector<Cell> ROOM = {{10, 10, "4"}, {11, 10, "0"}, {12, 10, "5"}};

// Appends to a copy of the room, so ROOM stays as it is for the other cases. An added cell at the
// room's own coordinates would replace that tile.
std::vector<Cell> roomWith(std::vector<Cell> more) {
  std::vector<Cell> cells = ROOM;
  cells.insert(cells.end(), more.begin(), more.end());
  return cells;
}

// Writes through the folder but reads by the bare name, so it relies on relative names resolving
// to that folder while it is in use.
WorldReading readBytes(const TempFolder& folder, const std::string& bytes) {
  folder.write("world.dat", bytes);
  std::string error;
  std::optional<WorldReading> reading = readWorldFile("world.dat", &error);
  // A function that returns a value cannot use ASSERT, which returns nothing. The failure is
  // recorded here, and the reading of a default World lets the caller go on without touching an
  // empty optional.
  EXPECT_TRUE(reading) << error;
  return reading ? *reading : readingOf(World{});
}

// ---- Reading as the game reads ----------------------------------------------

struct ReadCase {
  const char* name;
  std::string lead;           // the file's first bytes
  // Chosen so that the values read from the lead plus these zeros make VALUES, except where a case
  // is meant to run short. The count follows what the reader makes of the lead, not how many
  // numbers are written in it.
  int zeros;                  // editor-form 0s after them
  std::string tail;           // bytes after those
  // When set, the reading must fail with exactly this text, and the two lists below are not looked
  // at.
  const char* error;          // the game's fatal error, or nothing
  std::vector<float> values;  // the first values as read
  // Must be as long as values, since both are indexed by the same counter.
  std::vector<int> grid;      // and as the grid holds them
};

TEST(ReadingAsTheGame, TakesEveryValueAsTheGamesReaderDoes) {
  // Two bare line feeds turn two numbers into four values: the blank after 3 already ends it, so
  // the line feed gives a 0 of its own. Halves round to the even neighbour: 2.5 to 2, but 3.5 and
  // 4.5 both to 4. 40000 is a valid float and overflows only as a cell, while 1E39 is already
  // beyond a float. The byte 26 case has enough values written, yet fails because nothing after
  // that byte is read.
  const ReadCase cases[] = {
      {"editor form", " 1 \r\n 2 \r\n-1 \r\n", VALUES - 3, "", nullptr, {1, 2, -1}, {1, 2, -1}},
      {"empty line", " 3 \r\n\r\n 4 \r\n", VALUES - 3, "", nullptr, {3, 0, 4}, {3, 0, 4}},
      {"bare line feeds", " 3 \n 4 \n", VALUES - 4, "", nullptr, {3, 0, 4, 0}, {3, 0, 4, 0}},
      {"blanks and commas", "1 2,3 , 4\r\n", VALUES - 4, "", nullptr, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"text that is no number",
       "12abc\r\nabc\r\n&H1F\r\n1D2\r\n",
       VALUES - 4,
       "",
       nullptr,
       {12, 0, 31, 100},
       {12, 0, 31, 100}},
      {"halves to even",
       "2.5\r\n3.5\r\n4.5\r\n-0.4\r\n2.4\r\n",
       VALUES - 5,
       "",
       nullptr,
       {2.5f, 3.5f, 4.5f, -0.4f, 2.4f},
       {2, 4, 4, 0, 2}},
      {"values beyond the last are never read", "", VALUES, " 9 \r\nx", nullptr, {0}, {0}},
      {"byte 26 ends the file", " 1 \r\n\x1a", VALUES - 1, "", "Input past end of file", {}, {}},
      {"one value short", "", VALUES - 1, "", "Input past end of file", {}, {}},
      {"too large for a cell", "40000\r\n", VALUES - 1, "", "Overflow", {}, {}},
      {"too large for a number", "1E39\r\n", VALUES - 1, "", "Overflow", {}, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string bytes = c.lead;
    for (int i = 0; i < c.zeros; ++i)
      bytes += EDITOR_ZERO;
    folder.write("world.dat", bytes + c.tail);
    std::string error;
    const std::optional<WorldReading> reading = readWorldFile("world.dat", &error);
    // Leaves the case here, because a failed reading has no values to compare.
    if (c.error) {
      EXPECT_FALSE(reading);
      EXPECT_EQ(error, c.error);
      continue;
    }
    // ASSERT ends the whole test, later cases included, since the lines below dereference the
    // reading.
    ASSERT_TRUE(reading) << error;
    ASSERT_EQ(reading->values.size(), static_cast<std::size_t>(VALUES));
    // Turns a file position into a cell, column by column: value 0 is (3, 5), value 39 is (3, 44)
    // and value 40 starts the next column at (4, 5).
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const int column = FIRST_COLUMN + static_cast<int>(i) / PLAYFIELD_ROWS;
      const int row = FIRST_ROW + static_cast<int>(i) % PLAYFIELD_ROWS;
      // The raw value and the rounded one are checked apart: for 2.5 the reading keeps 2.5 while
      // the grid holds 2. Exact comparison works because the expected numbers are floats too.
      EXPECT_EQ(reading->valueAt(column, row), c.values[i]) << "value " << i;
      EXPECT_EQ(reading->world.at(column, row), c.grid[i]) << "value " << i;
    }
    // The last value of the file, number 57 * 40 + 39 = 2319. It is 0 in each case that loads, so
    // a 9 here would mean the reader had run on into the tail.
    EXPECT_EQ(reading->valueAt(60, 44), 0.0f);
    // The outer cells stay Floor, as the loader never touches them.
    EXPECT_EQ(reading->world.at(0, 0), Floor);
    // One column left of the playfield, and next one row above it: the cells that a start off by
    // one would write to.
    EXPECT_EQ(reading->world.at(2, 44), Floor);
    EXPECT_EQ(reading->world.at(60, 4), Floor);
  }
}

TEST(ReadingAsTheGame, ReportsTheGamesErrorsForFilesItCannotOpen) {
  TempFolder folder;
  std::string error;
  // The two errors differ by what is absent: here the folder exists but the file does not, while
  // below the folder itself does not exist.
  EXPECT_FALSE(readWorldFile("missing.dat", &error));
  EXPECT_EQ(error, "File not found");
  EXPECT_FALSE(readWorldFile("no-folder/world.dat", &error));
  EXPECT_EQ(error, "Path not found");
  // A failed reading leaves nothing open: the same name reads once it exists.
  folder.write("missing.dat", worldBytes({}));
  // No cells listed gives a World of Wall alone. It still reads without error, as a Guy is not
  // needed for that.
  EXPECT_TRUE(readWorldFile("missing.dat", &error)) << error;
}

// The game's locator settles on the last Guy in scan order of the grid,
// which also holds the Guys rounded from values like 4.5 that the file scan
// does not see; the solver's own rule must agree.
TEST(ReadingAsTheGame, LocatesTheGuyTheGameLocates) {
  struct LocateCase {
    const char* name;
    std::vector<Cell> cells;
    int column;  // -1: no Guy
    int row;
  };
  // The column counts before the row, so (50, 8) beats (20, 44) although 44 is the greater row.
  // The fractions follow rounding to a cell: 4.5 goes to the even 4 and 3.6 to 4, both a Guy,
  // while 4.6 becomes 5, an Ending.
  const LocateCase cases[] = {
      {"one Guy", {{10, 10, "4"}}, 10, 10},
      {"the greatest column wins", {{50, 8, "4"}, {10, 40, "4"}, {20, 44, "4"}}, 50, 8},
      {"then the greatest row", {{50, 30, "4"}, {50, 8, "4"}, {10, 10, "4"}}, 50, 30},
      {"a Guy from 4.5 the file scan misses", {{10, 10, "4"}, {30, 30, "4.5"}}, 30, 30},
      {"only a Guy from 3.6", {{30, 30, "3.6"}}, 30, 30},
      {"4.6 is no Guy", {{10, 10, "4"}, {30, 30, "4.6"}}, 10, 10},
      {"no Guy", {{12, 10, "5"}}, -1, -1},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const WorldReading reading = readBytes(folder, worldBytes(c.cells));
    // -1 stands for no Guy in the table and in locatedCell alike. It must not go through
    // cellIndex, which would turn it into some other number.
    const int expected = c.column < 0 ? -1 : cellIndex(c.column, c.row);
    EXPECT_EQ(reading.locatedCell, expected);
    // Runs the solver's locator on the same grid, with its empty result mapped to -1, so both
    // rules are held to one expected cell.
    EXPECT_EQ(locateGuy(reading.world).value_or(-1), expected);
  }
}

// ---- The report -------------------------------------------------------------

TEST(Report, TellsWhatAWorldHolds) {
  // The cells go through a real file and the reader before they are reported, so a case covers the
  // rounding and the Guy's location as well as the wording.
  struct ReportCase {
    const char* name;
    std::vector<Cell> cells;
    // Compared whole, so order and punctuation count. A corner belongs to two sides: the 7 at (3,
    // 5) opens both the first column and the top row, and the Floor at (60, 44) counts in the 3
    // cells of the last column and in the 2 of the last row. A Rock or Hole on a side leaves it
    // open just as Floor does.
    std::string text;
  };
  // The tile counts take exact codes only. With six odd values the tiles come to 1 + 2311 + 1 + 1
  // = 2314, and the six make up the 2320. A value that rounds to a tile is listed with "stored
  // as", while 7 and -1 round to none. The list stops after ten, so twelve 9s end in "and 2 more".
  // Guys are listed in scan order, which is why the located one stands last.
  const ReportCase cases[] = {
      {"a closed room", ROOM,
       "Tiles: Floor 1, Wall 2317, Rock 0, Hole 0, Guy 1, Ending 1, Black 0\n"
       "Other values: none\n"
       "Guys: 1: (10, 10) located\n"
       "Closed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 yes\n"},
      {"every kind", roomWith({{13, 10, "2"}, {14, 10, "3"}, {15, 10, "6"}, {16, 10, "6"}}),
       "Tiles: Floor 1, Wall 2313, Rock 1, Hole 1, Guy 1, Ending 1, Black 2\n"
       "Other values: none\n"
       "Guys: 1: (10, 10) located\n"
       "Closed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 yes\n"},
      // 0.6 is a Wall in the grid, though none is drawn: the corner stays closed.
      {"values that are no tile kind",
       roomWith({{3, 5, "7"},
                 {3, 6, "-1"},
                 {20, 20, "2.4"},
                 {30, 30, "4.5"},
                 {40, 20, "-0.4"},
                 {60, 44, "0.6"}}),
       "Tiles: Floor 1, Wall 2311, Rock 0, Hole 0, Guy 1, Ending 1, Black 0\n"
       "Other values: 6: 7 at (3, 5), -1 at (3, 6), 2.4 at (20, 20) stored as Rock, "
       "4.5 at (30, 30) stored as Guy, -0.4 at (40, 20) stored as Floor, "
       "0.6 at (60, 44) stored as Wall\n"
       "Guys: 2: (10, 10), (30, 30) from 4.5 (not drawn) located\n"
       "Closed: last column 60 yes, last row 44 yes; first column 3 no (2 cells, first (3, 5)), "
       "top row 5 no (1 cell, first (3, 5))\n"},
      {"more other values than are listed",
       roomWith({{40, 6, "9"},
                 {40, 7, "9"},
                 {40, 8, "9"},
                 {40, 9, "9"},
                 {40, 10, "9"},
                 {40, 11, "9"},
                 {40, 12, "9"},
                 {40, 13, "9"},
                 {40, 14, "9"},
                 {40, 15, "9"},
                 {40, 16, "9"},
                 {40, 17, "9"}}),
       "Tiles: Floor 1, Wall 2305, Rock 0, Hole 0, Guy 1, Ending 1, Black 0\n"
       "Other values: 12: 9 at (40, 6), 9 at (40, 7), 9 at (40, 8), 9 at (40, 9), "
       "9 at (40, 10), 9 at (40, 11), 9 at (40, 12), 9 at (40, 13), 9 at (40, 14), "
       "9 at (40, 15), and 2 more\n"
       "Guys: 1: (10, 10) located\n"
       "Closed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 yes\n"},
      {"several Guys", roomWith({{50, 30, "4"}, {50, 8, "4"}, {20, 44, "4"}}),
       "Tiles: Floor 1, Wall 2314, Rock 0, Hole 0, Guy 4, Ending 1, Black 0\n"
       "Other values: none\n"
       "Guys: 4: (10, 10), (20, 44), (50, 8), (50, 30) located\n"
       "Closed: last column 60 yes, last row 44 no (1 cell, first (20, 44)); first column 3 yes, "
       "top row 5 yes\n"},
      {"open on the last column and row",
       roomWith({{60, 20, "0"}, {60, 44, "0"}, {45, 44, "3"}, {60, 30, "2"}}),
       "Tiles: Floor 3, Wall 2313, Rock 1, Hole 1, Guy 1, Ending 1, Black 0\n"
       "Other values: none\n"
       "Guys: 1: (10, 10) located\n"
       "Closed: last column 60 no (3 cells, first (60, 20)), last row 44 no (2 cells, first "
       "(45, 44)); first column 3 yes, top row 5 yes\n"},
      {"no Guy",
       {{11, 10, "0"}, {12, 10, "5"}},
       "Tiles: Floor 1, Wall 2318, Rock 0, Hole 0, Guy 0, Ending 1, Black 0\n"
       "Other values: none\n"
       "Guys: none\n"
       "Closed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 yes\n"},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    EXPECT_EQ(solver::reportText(solver::reportOn(readBytes(folder, worldBytes(c.cells)))), c.text);
  }
}

TEST(Report, WritesValuesInTheirShortestPlainForm) {
  // The text must be the shortest that still names the same float. 2.4f is not exactly 2.4, so
  // printing it with more digits would show its tail. 100000 guards against exponent form.
  const std::pair<float, const char*> cases[] = {
      {7.0f, "7"},     {-1.0f, "-1"},     {2.4f, "2.4"},         {0.5f, "0.5"},
      {-0.4f, "-0.4"}, {0.001f, "0.001"}, {32767.5f, "32767.5"}, {100000.0f, "100000"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(solver::valueText(value), text);
}

// A layout's reading is what reading its World file gives.
TEST(Report, ReadsALayoutAsItsWorldFile) {
  // Only playfield cells are set below, because a World file has no place for the outer ones. They
  // keep their default on both routes, which lets the whole grids be compared.
  World board;
  for (int c = FIRST_COLUMN; c < GRID_COLUMNS; ++c) {
    for (int r = FIRST_ROW; r < GRID_ROWS; ++r)
      board.set(c, r, (c * 7 + r * 3) % static_cast<int>(TILE_KINDS.size()));
  }
  // 9 and -2 are no tile codes. They must come through both routes unchanged instead of being
  // dropped or clamped.
  board.set(12, 30, 9);
  board.set(40, 6, -2);
  TempFolder folder;
  // One route writes the board out as a file and reads it back, the other builds the reading
  // directly. The three comparisons below tie the two together.
  const WorldReading fromFile = readBytes(folder, worldFileBytes(board));
  const WorldReading fromBoard = readingOf(board);
  EXPECT_TRUE(fromBoard.world == fromFile.world);
  EXPECT_EQ(fromBoard.values, fromFile.values);
  EXPECT_EQ(fromBoard.locatedCell, fromFile.locatedCell);
}

// ---- The tool ---------------------------------------------------------------

struct ToolRun {
  // Stays -1 unless the command exits normally, and no case expects -1.
  int status = -1;
  std::string out;
  std::string err;
};

// The shell splits the arguments, so one string can hold several options. The tool's path must
// still resolve after the change of folder. Both output files land in the folder too, where they
// are read back, so a test should not use out.txt or err.txt for files of its own.
ToolRun runTool(const TempFolder& folder, const std::string& arguments) {
  // Started in the folder, as a player starts it beside the World.
  const std::string command = "cd '" + folder.path().string() + "' && " + GUYWORLD_SOLVE_BINARY +
                              " " + arguments + " > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  ToolRun run;
  // system returns a wait status, not the exit code itself: on Linux an exit of 2 arrives as 512.
  // The macros unpack it.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = folder.read("out.txt");
  run.err = folder.read("err.txt");
  return run;
}

// Shared by reports on Worlds whose four sides are unbroken Wall.
const std::string CLOSED_SIDES =
    "Closed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 yes\n";

TEST(SolveTool, PrintsTheReportAndTheShortestSolution) {
  TempFolder folder;
  // The Guy pushes the Rock into the Hole, walks over it and reaches the Ending.
  folder.write("push.dat",
               worldBytes({{10, 10, "4"}, {11, 10, "2"}, {12, 10, "3"}, {13, 10, "5"}}));
  const ToolRun run = runTool(folder, "push.dat");
  EXPECT_EQ(run.status, 0) << run.err;
  // Solves the same World in this process to learn the number of positions explored. The full
  // output can then be compared without fixing a number that a change to the search would alter.
  const solver::Solution solution = solver::solve(readWorldFile("push.dat").value().world);
  EXPECT_EQ(run.out,
            "World: push.dat\n"
            "Tiles: Floor 0, Wall 2316, Rock 1, Hole 1, Guy 1, Ending 1, Black 0\n"
            "Other values: none\n"
            "Guys: 1: (10, 10) located\n" +
                CLOSED_SIDES + "Moves: 3, pushes: 1, positions explored: " +
                std::to_string(solution.positionsExplored) + "\nSolution: RRR\n");
  // A successful run must also leave the error output empty.
  EXPECT_EQ(run.err, "");
}

TEST(SolveTool, ExitsWithTheVerdictsStatus) {
  // The statuses are 0 for a winnable World or the help, 1 for a World shown to be not winnable,
  // and 2 when there is no verdict: a reading error, wrong usage or a spent budget.
  struct ToolCase {
    const char* name;
    std::string file;  // world.dat, unless empty
    const char* arguments;
    int status;
    // An empty string is found in any output, so the cases that expect an error leave the output
    // unchecked.
    std::string out;  // a line the output holds
    std::string err;  // the whole error output
  };
  // Its first and last cells are Wall, five bytes each. Dropping the last five bytes leaves the
  // file one value short, and putting 40000 before substr(5) replaces the first value while
  // keeping the count right.
  const std::string room = worldBytes(ROOM);
  // Running out of memory must give 2 and "unknown", never 1, since the search has proved nothing
  // by then. The same World is solved within 67108864 bytes, which is 64M. A walled-in Guy still
  // counts one position, his start, while a World without a Guy counts none.
  const ToolCase cases[] = {
      {"winnable", room, "world.dat", 0, "Moves: 2, pushes: 0, positions explored: ", ""},
      {"a Hole in the way", worldBytes({{10, 10, "4"}, {11, 10, "3"}, {12, 10, "5"}}), "world.dat",
       1, "Solution: none, not winnable\n", ""},
      {"walled in", worldBytes({{10, 10, "4"}, {12, 10, "5"}}), "world.dat", 1,
       "Positions explored: 1\nSolution: none, not winnable\n", ""},
      {"no Guy", worldBytes({{12, 10, "5"}}), "world.dat", 1,
       "Guys: none\nClosed: last column 60 yes, last row 44 yes; first column 3 yes, top row 5 "
       "yes\nPositions explored: 0\nSolution: none, not winnable: no Guy to move\n",
       ""},
      {"a Guy only the grid holds", worldBytes({{10, 10, "4.5"}, {11, 10, "0"}, {12, 10, "5"}}),
       "world.dat", 0, "Solution: RR\n", ""},
      {"beyond the memory budget",
       worldBytes({{10, 10, "4"}, {11, 10, "2"}, {12, 10, "3"}, {13, 10, "5"}}),
       "world.dat --max-memory 64K", 2,
       "Solution: unknown, gave up at the budget of 64K of memory, holding ", ""},
      {"within a budget in plain bytes",
       worldBytes({{10, 10, "4"}, {11, 10, "2"}, {12, 10, "3"}, {13, 10, "5"}}),
       "world.dat --max-memory 67108864", 0, "Solution: RRR\n", ""},
      {"dead ends counted", room, "world.dat --dead-ends", 0, "Dead ends: 0 (winnable ", ""},
      {"step by step", room, "world.dat --step-by-step", 0, "Solution: RR\n", ""},
      {"missing file", "", "missing.dat", 2, "", "guyworld-solve: missing.dat: File not found\n"},
      {"short file", room.substr(0, room.size() - 5), "world.dat", 2, "",
       "guyworld-solve: world.dat: Input past end of file\n"},
      {"a value beyond a cell", "40000\r\n" + room.substr(5), "world.dat", 2, "",
       "guyworld-solve: world.dat: Overflow\n"},
      {"no file named", room, "", 2, "",
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n"},
      {"an unknown option", room, "world.dat --fast", 2, "",
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n"},
      {"a budget that is no size", room, "world.dat --max-memory many", 2, "",
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n"},
      {"a budget of nothing", room, "world.dat --max-memory 0M", 2, "",
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n"},
      {"a budget in an unknown unit", room, "world.dat --max-memory 5T", 2, "",
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n"},
      {"help", "", "--help", 0,
       "usage: guyworld-solve FILE [--dead-ends] [--step-by-step] [--max-memory SIZE]\n"
       "                      [--recording RECORDING]\n",
       ""},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // An empty text means no file is written, which the "missing file" and help cases need.
    if (!c.file.empty()) folder.write("world.dat", c.file);
    const ToolRun run = runTool(folder, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(SolveTool, ReadsATextLayout) {
  // A layout has one line per playfield row and one character per column, 40 lines of 58, with no
  // outer cells.
  std::vector<std::string> lines(PLAYFIELD_ROWS, std::string(PLAYFIELD_COLUMNS, '#'));
  lines[5].replace(7, 3, "@.E");  // columns 10 to 12 of row 10
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  TempFolder folder;
  folder.write("room.txt", text);
  folder.write("room.dat", worldBytes(ROOM));
  const ToolRun fromLayout = runTool(folder, "room.txt");
  const ToolRun fromFile = runTool(folder, "room.dat");
  EXPECT_EQ(fromLayout.status, 0) << fromLayout.err;
  // ASSERT, because without a line end find gives npos and the substr below would throw.
  ASSERT_TRUE(fromLayout.out.starts_with("World: room.txt\n")) << fromLayout.out;
  // The first lines name different files and are cut off. What follows, down to the number of
  // positions explored, must be the same for both forms of the room.
  EXPECT_EQ(fromLayout.out.substr(fromLayout.out.find('\n')),
            fromFile.out.substr(fromFile.out.find('\n')));
}

// ---- The solution as a recording ----------------------------------------

std::string readFile(const std::filesystem::path& path) {
  // Binary, so the CR LF pairs of a World file come through unchanged.
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened is recorded as a failure, and the function then returns an empty
  // string.
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A recording played back by the game's session on the headless host, in
// the folder: the screen it ends on.
Framebuffer replayed(const std::string& recording) {
  testing::GameHarness game;
  // Set before the session runs, as the screen is taken from the host's presented frames
  // afterwards.
  game.host().keepPresents(true);
  SessionOptions options;
  options.replayPath = recording;
  options.replaySpeed = 1000;
  Session session(gameFiles());
  std::string error;
  EXPECT_TRUE(session.prepare(options, error)) << error;
  const SessionEnd end = session.run(game.host());
  // The winning message waits for a key: the player's, after the playback.
  EXPECT_EQ(end.ending.kind, EndingKind::KeysExhausted) << end.ending.message;
  // The last frame is the one on show when the keys ran out, which for a won game is the winning
  // message.
  return game.host().lastPresented();
}

TEST(SolveTool, WritesTheSolutionAsARecordingThatPlaysToTheWin) {
  TempFolder folder;
  const std::string push = worldBytes({{10, 10, "4"}, {11, 10, "2"}, {12, 10, "3"}, {13, 10, "5"}});
  folder.write("push.dat", push);
  const ToolRun run = runTool(folder, "push.dat --recording push.rec");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Solution: RRR\nRecording: push.rec\n"), std::string::npos) << run.out;
  // The name is typed key by key without its ".dat", and the hash is that of the World's exact
  // bytes. The solution RRR is the last three Right keys, which follow one each of Up, Down, Left
  // and Right.
  EXPECT_EQ(folder.read("push.rec"),
            "guyworld recording\nkey 1\nkey p\nkey u\nkey s\nkey h\nkey Enter\n"
            "world sha256:" +
                sha256Hex(push) +
                " push.dat\n"
                "key Up\nkey Down\nkey Left\nkey Right\nkey Right\nkey Right\nkey Right\n");
  // 31 is the length of the message. It is compared letter for letter, so the spelling here has to
  // match what the game shows.
  EXPECT_EQ(textAt(replayed("push.rec"), 12, 20, 31), "You made it! Gongratulations!!!");

  // A pack World, solved and recorded from another folder, plays back in its own.
  const std::string vault =
      readFile(std::filesystem::path(GUYWORLD_SOURCE_DIR) / "worlds" / "Vault.dat");
  // The folder must exist before a file is written into it.
  std::filesystem::create_directory(folder / "worlds");
  folder.write("worlds/Vault.dat", vault);
  const ToolRun packed = runTool(folder, "worlds/Vault.dat --recording vault.rec");
  EXPECT_EQ(packed.status, 0) << packed.err;
  // The recording gives the World by its bare name, so a copy goes beside it for the playback to
  // load. The tool itself read the one in worlds.
  folder.write("Vault.dat", vault);
  EXPECT_EQ(textAt(replayed("vault.rec"), 12, 20, 31), "You made it! Gongratulations!!!");
}

TEST(SolveTool, WritesNoRecordingItCannotMake) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    int status;
    std::string err;
  };
  const std::string room = worldBytes(ROOM);
  // The first two cases use a winnable room, so the file's name alone causes the refusal:
  // "toolongname" has 11 letters where 8 are kept, and room.txt does not end in .dat. The last has
  // a good name but no solution, which is a verdict and not an error: status 1 and an empty error
  // output.
  const Case cases[] = {
      {"a name longer than the file prompt keeps", "toolongname.dat", room, 2,
       "guyworld-solve: game.rec: a recording loads the World by its name at the file prompt: "
       "toolongname.dat is not NAME.dat with a NAME of at most 8 letters, digits, '-' or '_'\n"},
      {"a layout, which the game cannot load", "room.txt", "", 2,
       "guyworld-solve: game.rec: a recording loads the World by its name at the file prompt: "
       "room.txt is not NAME.dat with a NAME of at most 8 letters, digits, '-' or '_'\n"},
      {"a World that cannot be won", "trap.dat",
       worldBytes({{10, 10, "4"}, {11, 10, "3"}, {12, 10, "5"}}), 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string bytes = c.bytes;
    // Empty bytes ask for the text layout of the room, built here because its lines depend on the
    // playfield's size.
    if (bytes.empty()) {
      std::vector<std::string> lines(PLAYFIELD_ROWS, std::string(PLAYFIELD_COLUMNS, '#'));
      lines[5].replace(7, 3, "@.E");
      for (const std::string& line : lines)
        bytes += line + "\n";
    }
    folder.write(c.file, bytes);
    const ToolRun run = runTool(folder, std::string(c.file) + " --recording game.rec");
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(run.err, c.err);
    // Neither a refusal nor a World without a solution may leave a recording behind, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "game.rec"));
  }
}

}  // namespace
}  // namespace guyworld
