// guyworld-worldgen LAYOUT OUT.dat
// guyworld-worldgen --random --seed S --grade G OUT.dat
// guyworld-worldgen --code WORLD.dat
// guyworld-worldgen --from-code CODE OUT.dat
// guyworld-worldgen --help | --version
//
// Writes World files in the exact form the World editor writes: 2320 lines
// " d \r\n", column by column from the top left. From a text layout (40
// lines of 58 characters, row by row as the World is seen: '#' Wall, ' ' or
// '.' Floor, 'o' Rock, '^' or 'O' Hole, '@' Guy, 'E' Ending, 'x' Black), from
// a seed and a grade (a new World, proven winnable before it is written), or
// from a World code, the line of text that --code prints for a World.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "solver/layout.h"
#include "solver/report.h"
#include "world/text_files.h"
#include "world/world.h"
#include "world/world_code.h"
#include "world/world_file.h"
#include "world/world_reading.h"
#include "worldgen/generate.h"
#include "worldgen/grades.h"

namespace {

using namespace guyworld;
using namespace guyworld::solver;

constexpr const char* USAGE =
    "usage: guyworld-worldgen LAYOUT OUT.dat\n"
    "       guyworld-worldgen --random --seed S --grade G OUT.dat\n"
    "       guyworld-worldgen --code WORLD.dat\n"
    "       guyworld-worldgen --from-code CODE OUT.dat\n"
    "       guyworld-worldgen --help | --version\n";
constexpr const char* HELP =
    "Writes World files as the World editor writes them.\n"
    "  LAYOUT OUT.dat       the World of a text layout (40 lines of 58 cells: # Wall,\n"
    "                       blank or . Floor, o Rock, ^ or O Hole, @ Guy, E Ending,\n"
    "                       x Black)\n"
    "  --random --seed S --grade G OUT.dat\n"
    "                       a new World of grade G (1 gentle to 10 hard) from seed S\n"
    "                       (0 to 18446744073709551615), proven winnable by the\n"
    "                       solver before it is written; the same seed and grade\n"
    "                       give the same World on every machine. Prints what the\n"
    "                       solver tells of it, its shortest solution and its code.\n"
    "  --code WORLD.dat     prints the World's code: a line of letters, digits, - and\n"
    "                       _ (at most 1163) that stands for the whole World\n"
    "  --from-code CODE OUT.dat\n"
    "                       writes the World of a code\n"
    "Exit status: 0 done, 1 a layout, World or code that is wrong (the message\n"
    "says why), 2 a wrong command line or a file that could not be read or written.\n";

// Goes to the error stream with status 2, leaving standard output to results; main returns the
// value directly as the exit status.
int usage() {
  std::cerr << USAGE;
  return 2;
}

// The default status 1 is for input that was read but is wrong. Callers pass 2 when a file could
// not be read or written, which keeps to the exit statuses the help text promises.
int fail(std::string_view what, std::string_view message, int status = 1) {
  std::cerr << "guyworld-worldgen: " << what << ": " << message << "\n";
  return status;
}

// Far more than a layout's 40 lines of 58 characters.
constexpr std::uint64_t LARGEST_LAYOUT = std::uint64_t{1} << 20;

// Written whole once it is held, so no other writer's file is cut.
bool writeWorld(const std::string& path, const World& board) {
  // Every fault other than None becomes a plain false, so callers can only report that the write
  // failed, not why.
  return writeWholeFile(currentFolderFiles(), path, worldFileBytes(board)) == FileFault::None;
}

int fromLayout(const std::string& layout, const std::string& out) {
  const WholeFile text = readRegularFile(currentFolderFiles(), layout, LARGEST_LAYOUT);
  // One message covers all the ways the read can fail, and the status is 2 because the layout's
  // content was not judged yet.
  if (!text.ok()) return fail(layout, "cannot open", 2);
  std::string error;
  const std::optional<World> board = parseLayout(text.bytes, &error);
  // Here the text was read but does not parse, so the parser's message goes out with status 1.
  // Nothing has been written at this point, so a bad layout leaves OUT.dat as it was.
  if (!board) return fail(layout, error);
  if (!writeWorld(out, *board)) return fail(out, "cannot write", 2);
  std::cout << out << ": " << describe(summarise(*board)) << "\n";
  return 0;
}

// Generates first, writes second and reports last, so the report on standard output only appears
// for a World that is already on disk.
int randomWorld(std::uint64_t seed, int grade, const std::string& out) {
  const std::optional<worldgen::GeneratedWorld> world = worldgen::generateWorld(seed, grade);
  // An empty result is an expected outcome for some pairs of seed and grade, reported with status
  // 1 and before the output file is touched.
  if (!world) return fail(out, "no World of this grade came from this seed; try another seed");
  if (!writeWorld(out, world->board)) return fail(out, "cannot write", 2);
  // Tenths of a percent held in an integer, so the report prints one decimal without floating
  // point: 347 gives 347 / 10 = 34 and 347 % 10 = 7, shown as 34.7 %.
  const int permille = worldgen::deadEndPermille(world->proof);
  std::cout << "World: " << out << "\n"
            << reportText(reportOn(readingOf(world->board))) << "Grade " << grade << ", seed "
            << seed << ": effort " << world->effort << " (moves + 2 x pushes), dead ends "
            << permille / 10 << "." << permille % 10 << " % of the reachable positions\n"
            << deadEndText(world->proof) << solutionText(world->proof.solution)
            << "Code: " << worldCode(cellsOf(world->board)) << "\n";
  return 0;
}

// Works in two steps that fail differently: reading the file ends with status 2, while a reading
// that cannot be turned into cells ends with status 1. Only the code goes to standard output, so
// it can be piped or captured as it is.
int printCode(const std::string& path) {
  std::string error;
  const std::optional<WorldReading> reading = readWorldFile(path, &error);
  if (!reading) return fail(path, error, 2);
  const std::optional<WorldCells> cells = cellsOfReading(*reading, &error);
  if (!cells) return fail(path, error);
  std::cout << worldCode(*cells) << "\n";
  return 0;
}

// The reverse of printCode: the code becomes cells, and the cells become the board that is
// written. A code that does not decode stops here with status 1, before the output file is
// touched.
int fromCode(std::string_view code, const std::string& out) {
  std::string error;
  const std::optional<WorldCells> cells = worldFromCode(code, &error);
  if (!cells) return fail("--from-code", error);
  const World board = worldOf(*cells);
  if (!writeWorld(out, board)) return fail(out, "cannot write", 2);
  std::cout << out << ": " << describe(summarise(board)) << "\n";
  return 0;
}

// Accepts a decimal number only if it fills the whole text. from_chars skips no blanks and takes
// no plus sign, and for an unsigned type no minus sign either.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number value{};
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The first test catches empty text, non-digits at the start and values too large for the type;
  // the second catches leftovers, so 12x stops at the x and is refused instead of being read as
  // 12.
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Gathers all the options first and picks the mode afterwards, so options and file names may come
// in any order. When an option is repeated, the last value wins.
int main(int argc, char** argv) {
  // The Worlds named are in the current folder, as for the game.
  useGameFiles(currentFolderFiles());
  bool random = false;
  std::optional<std::uint64_t> seed;
  std::optional<int> grade;
  std::optional<std::string> code;
  std::optional<std::string> codeOf;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option that needs a value but stands last fails its own branch and falls through to the
    // unknown option message.
    const bool valueFollows = i + 1 < argc;
    if (argument == "--help") {
      // Answers at once, without looking at later arguments; a bad argument before it has already
      // ended the run with the usage text.
      std::cout << USAGE << HELP;
      return 0;
    } else if (argument == "--version") {
      std::cout << "guyworld-worldgen " << GUYWORLD_VERSION << "\n";
      return 0;
    } else if (argument == "--random") {
      random = true;
    } else if (argument == "--seed" && valueFollows) {
      // The increment consumes the value, so the loop does not take it for a file name on its next
      // turn.
      seed = wholeNumber<std::uint64_t>(argv[++i]);
      if (!seed) return usage();
    } else if (argument == "--grade" && valueFollows) {
      grade = wholeNumber<int>(argv[++i]);
      // The range is checked here, so randomWorld only ever gets a grade from FIRST_GRADE to
      // LAST_GRADE.
      if (!grade || *grade < worldgen::FIRST_GRADE || *grade > worldgen::LAST_GRADE) return usage();
    } else if (argument == "--code" && valueFollows) {
      codeOf = argv[++i];
    } else if (argument == "--from-code" && valueFollows) {
      // Taken as it stands even when it starts with a dash, which a code may contain; the test for
      // unknown options below would otherwise refuse it.
      code = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "guyworld-worldgen: unknown option " << argument << "\n";
      return usage();
    } else {
      // A lone dash also lands here, as the option test asks for more than one character.
      files.emplace_back(argument);
    }
  }
  // Counts the modes asked for: --random with --code gives 2 and is refused, while 0 means the
  // layout form.
  const int modes = int{random} + int{codeOf.has_value()} + int{code.has_value()};
  // A seed or grade without --random is refused rather than silently ignored.
  if (modes > 1 || ((seed || grade) && !random)) return usage();
  if (random) {
    // Both numbers are required, as neither has a default.
    if (!seed || !grade || files.size() != 1) return usage();
    return randomWorld(*seed, *grade, files[0]);
  }
  // This mode writes no file, so any file name left over is an error.
  if (codeOf) return files.empty() ? printCode(*codeOf) : usage();
  if (code) return files.size() == 1 ? fromCode(*code, files[0]) : usage();
  // With no mode chosen, exactly two names must remain, the layout first and the output second.
  if (files.size() != 2) return usage();
  return fromLayout(files[0], files[1]);
}
