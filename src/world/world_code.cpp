/*
 * Turns the playfield's cells into a short text code and back. worldCode builds the run form,
 * takes the pair form when that is shorter, and appends a check computed from the cells.
 * worldFromCode maps characters to values of 0 to 63, lets the first letter choose the reader that
 * fills the cells, then computes the check again and compares. A failure gives no cells and leaves
 * a message if the caller passed a place for one. The remaining functions carry cells to and from
 * a World or a WorldReading, in one shared order.
 */
#include "world/world_code.h"

#include <vector>

namespace guyworld {
namespace {

// A character's place here is its value, so reordering the letters would change what every
// existing code means.
constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char RUNS = 'R';
constexpr char PAIRS = 'P';
// A run's first character holds its tile and a length of 1 to SHORT_RUN - 1;
// SHORT_RUN itself says that the length goes on in the characters after it.
constexpr int SHORT_RUN = 8;
constexpr int KINDS = static_cast<int>(TILE_KINDS.size());
// The highest first character is tile 6 with length 8: 6 * 9 + 8 = 62, which still has a place in
// the alphabet.
static_assert(KINDS * (SHORT_RUN + 1) <= 64);
// Lengths beyond the first character: five bits a character, the low first,
// a sixth bit set on every character but the last.
constexpr int MORE = 32;
constexpr int CHECK_CHARACTERS = 2;

int valueOf(char c) {
  const std::size_t at = ALPHABET.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// 12 bits of the cells, two characters.
std::string checkOf(const WorldCells& cells) {
  std::uint32_t hash = 2166136261u;
  for (std::int8_t cell : cells) {
    // Mixing each cell in before the multiply makes the order of the cells count, not just their
    // values. The unsigned product wraps.
    hash ^= static_cast<std::uint32_t>(cell);
    hash *= 16777619u;
  }
  // Only the low 12 bits are kept, so the upper ones are folded into them first.
  hash ^= hash >> 12;
  hash ^= hash >> 24;
  return {ALPHABET[hash & 63], ALPHABET[(hash >> 6) & 63]};
}

std::string runsOf(const WorldCells& cells) {
  std::string code(1, RUNS);
  for (std::size_t at = 0; at < cells.size();) {
    const int tile = cells[at];
    std::size_t end = at;
    while (end < cells.size() && cells[end] == tile)
      ++end;
    const int length = static_cast<int>(end - at);
    if (length < SHORT_RUN) {
      // Three Walls give 1 * 9 + 3 = 12, the letter M.
      code += ALPHABET[static_cast<std::size_t>(tile * (SHORT_RUN + 1) + length)];
    } else {
      code += ALPHABET[static_cast<std::size_t>(tile * (SHORT_RUN + 1) + SHORT_RUN)];
      // Fifty Floors give I (0 * 9 + 8), then 42 is left: low 10 with the sixth bit set is q, and
      // the remaining 1 is B. A length of exactly 8 still needs one character, A for 0, because
      // the reader expects it.
      for (int rest = length - SHORT_RUN;;) {
        const int low = rest % MORE;
        rest /= MORE;
        code += ALPHABET[static_cast<std::size_t>(rest ? low + MORE : low)];
        if (!rest) break;
      }
    }
    at = end;
  }
  return code;
}

std::string pairsOf(const WorldCells& cells) {
  std::string code(1, PAIRS);
  for (std::size_t at = 0; at < cells.size(); at += 2) {
    const int second = at + 1 < cells.size() ? cells[at + 1] : 0;
    // Two tiles as base-7 digits, at most 48: Rock and Hole give 2 * 7 + 3 = 17. An odd last cell
    // is paired with 0, and readPairs refuses anything else there.
    code += ALPHABET[static_cast<std::size_t>(cells[at] * KINDS + second)];
  }
  return code;
}

bool failWith(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The body's cells into `cells`; false and a message when they do not fit.
bool readRuns(const std::vector<int>& body, WorldCells& cells, std::string* error) {
  std::size_t filled = 0;
  for (std::size_t at = 0; at < body.size();) {
    const int first = body[at++];
    const int tile = first / (SHORT_RUN + 1);
    int length = first % (SHORT_RUN + 1);
    // runsOf never writes these: 63 would be a tile 7, and a remainder of 0 a run of no cells.
    if (tile >= KINDS || length == 0) return failWith(error, "The World code is damaged.");
    if (length == SHORT_RUN) {
      int rest = 0;
      int scale = 1;
      for (;;) {
        if (at == body.size()) return failWith(error, "The World code is cut short.");
        // The scale goes 1, 32, 1024, 32768, so a fourth character is refused and `rest` stays at
        // 32767 or less, well within an int.
        if (scale > PLAYFIELD_CELLS) return failWith(error, "The World code is damaged.");
        const int value = body[at++];
        rest += (value % MORE) * scale;
        scale *= MORE;
        if (value < MORE) break;
      }
      length += rest;
    }
    // Tested before the run is stored, so no cell is written past the end.
    if (filled + static_cast<std::size_t>(length) > cells.size()) {
      return failWith(error, "The World code holds more than the " +
                                 std::to_string(PLAYFIELD_CELLS) + " cells of a World.");
    }
    for (int i = 0; i < length; ++i)
      cells[filled++] = static_cast<std::int8_t>(tile);
  }
  if (filled < cells.size()) {
    return failWith(error, "The World code is cut short: it holds " + std::to_string(filled) +
                               " of the " + std::to_string(PLAYFIELD_CELLS) + " cells.");
  }
  return true;
}

bool readPairs(const std::vector<int>& body, WorldCells& cells, std::string* error) {
  const std::size_t wanted = (cells.size() + 1) / 2;
  if (body.size() < wanted) return failWith(error, "The World code is cut short.");
  if (body.size() > wanted) {
    return failWith(error, "The World code holds more than the " + std::to_string(PLAYFIELD_CELLS) +
                               " cells of a World.");
  }
  for (std::size_t at = 0; at < wanted; ++at) {
    const int value = body[at];
    // Two tiles reach 48 at most, so 49 to 63 cannot come from pairsOf.
    if (value >= KINDS * KINDS) return failWith(error, "The World code is damaged.");
    cells[2 * at] = static_cast<std::int8_t>(value / KINDS);
    if (2 * at + 1 < cells.size())
      cells[2 * at + 1] = static_cast<std::int8_t>(value % KINDS);
    else if (value % KINDS != 0)
      return failWith(error, "The World code is damaged.");
  }
  return true;
}

}  // namespace

// Each cell must hold a code from 0 to 6, as it goes into the index of ALPHABET unchecked.
std::string worldCode(const WorldCells& cells) {
  std::string runs = runsOf(cells);
  // The pair form's size depends only on the number of cells, so it can be compared without being
  // built. A tie goes to the runs.
  std::string code = runs.size() <= (cells.size() + 1) / 2 + 1 ? std::move(runs) : pairsOf(cells);
  return code + checkOf(cells);
}

std::optional<WorldCells> worldFromCode(std::string_view code, std::string* error) {
  if (code.empty()) {
    failWith(error, "The World code is empty.");
    return std::nullopt;
  }
  // Refused before the body is collected, so an overlong text costs no memory here.
  if (code.size() > WORLD_CODE_LIMIT) {
    failWith(error, "The World code is too long: a World's code has at most " +
                        std::to_string(WORLD_CODE_LIMIT) + " characters.");
    return std::nullopt;
  }
  std::vector<int> body;
  for (std::size_t at = 0; at < code.size(); ++at) {
    const int value = valueOf(code[at]);
    if (value < 0) {
      failWith(error, "The World code cannot hold the character at place " +
                          std::to_string(at + 1) + ": only letters, digits, '-' and '_'.");
      return std::nullopt;
    }
    // The first character names the form and stays out of the body, though it too must be in the
    // alphabet.
    if (at > 0) body.push_back(value);
  }
  if (code[0] != RUNS && code[0] != PAIRS) {
    failWith(error, "This is no World code: it begins with neither R nor P.");
    return std::nullopt;
  }
  // Without this the subtractions below would wrap around. It also keeps the check characters
  // apart from the leading letter.
  if (body.size() < CHECK_CHARACTERS) {
    failWith(error, "The World code is cut short.");
    return std::nullopt;
  }
  const std::string check(code.substr(code.size() - CHECK_CHARACTERS));
  body.resize(body.size() - CHECK_CHARACTERS);
  WorldCells cells{};
  if (!(code[0] == RUNS ? readRuns(body, cells, error) : readPairs(body, cells, error)))
    return std::nullopt;
  // The check covers the decoded cells, not the characters: a run split into two shorter ones
  // gives the same cells and still passes.
  if (checkOf(cells) != check) {
    failWith(error, "The World code is damaged or cut short: its check does not match.");
    return std::nullopt;
  }
  return cells;
}

// The cells in World file order.
namespace {

// File order, with each cell's place in it.
template <typename Visit>
void forEachCell(Visit visit) {
  std::size_t at = 0;
  forEachPlayfieldCell([&](int column, int row) { visit(at++, column, row); });
}

}  // namespace

World worldOf(const WorldCells& cells) {
  // Cells outside the playfield stay Floor, as the code does not carry them.
  World board;
  forEachCell([&](std::size_t at, int column, int row) { board.set(column, row, cells[at]); });
  return board;
}

WorldCells cellsOf(const World& board) {
  WorldCells cells{};
  forEachCell([&](std::size_t at, int column, int row) {
    cells[at] = static_cast<std::int8_t>(board.at(column, row));
  });
  return cells;
}

std::optional<WorldCells> cellsOfReading(const WorldReading& reading, std::string* error) {
  WorldCells cells{};
  bool tiles = true;
  forEachCell([&](std::size_t at, int column, int row) {
    // The range test comes before the cast to int, so only values that fit are cast. 2.5 becomes 2
    // and differs, and a NaN fails the first comparison.
    const float value = reading.valueAt(column, row);
    const bool tile =
        value >= 0 && value < KINDS && value == static_cast<float>(static_cast<int>(value));
    if (tile) {
      cells[at] = static_cast<std::int8_t>(value);
    } else if (tiles) {
      // The scan cannot stop early, so this flag keeps the message on the first bad cell.
      tiles = false;
      if (error) {
        *error = "column " + std::to_string(column) + ", row " + std::to_string(row) +
                 " holds a value that is no tile code; only Worlds of the codes 0 to 6 have a "
                 "World code";
      }
    }
  });
  if (!tiles) return std::nullopt;
  return cells;
}

}  // namespace guyworld
