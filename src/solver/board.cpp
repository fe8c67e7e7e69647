#include "solver/board.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace guyworld::solver {
namespace {

// A field ends at a blank, a comma or a carriage return, as the game's reader
// has it.
bool endsField(char c) {
  return c == ' ' || c == ',' || c == '\r';
}

// A sign, digits with at most one point, an optional exponent: the texts the
// game's reader and strtof take alike.
bool isPlainNumber(std::string_view text) {
  std::size_t at = 0;
  auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      ++at;
    return at - start;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t mantissa = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == text.size();
}

// A field's text for a message: control bytes by their escapes, cut short.
std::string shown(std::string_view text) {
  constexpr std::size_t LONGEST = 20;
  std::string out;
  for (char c : text.substr(0, LONGEST)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < ' ') {
      out += '?';
    } else {
      out += c;
    }
  }
  if (text.size() > LONGEST) out += "...";
  return out;
}

std::string cellName(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

void fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

}  // namespace

const std::array<int, GRID_CELLS * 4>& neighbourTable() {
  static const std::array<int, GRID_CELLS* 4> table = [] {
    std::array<int, GRID_CELLS * 4> cells{};
    for (int cell = 0; cell < GRID_CELLS; ++cell) {
      for (Move move : MOVES) {
        const int column = columnOf(cell) + columnStep(move);
        const int row = rowOf(cell) + rowStep(move);
        cells[static_cast<std::size_t>(cell * 4 + moveIndex(move))] =
            inGrid(column, row) ? cellIndex(column, row) : -1;
      }
    }
    return cells;
  }();
  return table;
}

char moveLetter(Move move) {
  static constexpr char LETTERS[4] = {'U', 'D', 'L', 'R'};
  return LETTERS[moveIndex(move)];
}

std::string movesText(const std::vector<Move>& moves) {
  std::string text;
  text.reserve(moves.size());
  for (Move move : moves)
    text += moveLetter(move);
  return text;
}

std::optional<std::vector<Move>> parseMoves(std::string_view text) {
  std::vector<Move> moves;
  for (char c : text) {
    switch (c) {
      case 'U':
        moves.push_back(Move::Up);
        break;
      case 'D':
        moves.push_back(Move::Down);
        break;
      case 'L':
        moves.push_back(Move::Left);
        break;
      case 'R':
        moves.push_back(Move::Right);
        break;
      default:
        return std::nullopt;
    }
  }
  return moves;
}

std::optional<Board> parseWorldFile(std::string_view bytes, std::string* error) {
  if (std::size_t end = bytes.find('\x1a'); end != std::string_view::npos)
    bytes = bytes.substr(0, end);
  Board board;
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < bytes.size() && bytes[at] == ' ')
      ++at;
  };
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
      skipBlanks();
      if (at == bytes.size()) {
        fail(error, "the World file ends before " + cellName(column, row));
        return std::nullopt;
      }
      const std::size_t start = at;
      while (at < bytes.size() && !endsField(bytes[at]))
        ++at;
      const std::string text(bytes.substr(start, at - start));
      // The game reads an empty field as 0 and a text as the number it
      // begins with; a World that leans on that is refused here.
      const float value = isPlainNumber(text) ? std::strtof(text.c_str(), nullptr) : NAN;
      const float rounded = std::nearbyint(value);
      if (!(rounded >= -32768 && rounded <= 32767)) {
        fail(error, "not a cell value at " + cellName(column, row) + ": '" + shown(text) + "'");
        return std::nullopt;
      }
      board.set(column, row, static_cast<int>(rounded));
      // The field's end: blanks, then one comma or carriage return.
      if (at < bytes.size() && bytes[at] == ' ') skipBlanks();
      if (at < bytes.size() && bytes[at] == ',') {
        ++at;
      } else if (at < bytes.size() && bytes[at] == '\r') {
        ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
      }
    }
  }
  return board;
}

std::string worldFileBytes(const Board& board) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(PLAYFIELD_CELLS) * 5);
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
      const int code = board.at(column, row);
      bytes += code < 0 ? '-' : ' ';
      bytes += std::to_string(std::abs(code));
      bytes += " \r\n";
    }
  }
  return bytes;
}

std::optional<int> locateGuy(const Board& board) {
  std::optional<int> found;
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
      if (board.at(column, row) == Guy) found = cellIndex(column, row);
    }
  }
  return found;
}

WorldSummary summarise(const Board& board) {
  WorldSummary summary;
  summary.closed = true;
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
      const int code = board.at(column, row);
      if (code >= 0 && code < TILE_KINDS) {
        ++summary.tiles[static_cast<std::size_t>(code)];
      } else {
        ++summary.otherValues;
      }
      const bool border = column == FIRST_COLUMN || column == GRID_COLUMNS - 1 ||
                          row == FIRST_ROW || row == GRID_ROWS - 1;
      if (border && code != Wall) summary.closed = false;
    }
  }
  summary.guyCell = locateGuy(board);
  return summary;
}

std::string describe(const WorldSummary& summary) {
  static constexpr const char* NAMES[TILE_KINDS] = {"Floor", "Wall",   "Rock", "Hole",
                                                    "Guy",   "Ending", "Black"};
  std::ostringstream out;
  for (int kind = 0; kind < TILE_KINDS; ++kind) {
    out << (kind ? ", " : "") << NAMES[kind] << ' '
        << summary.tiles[static_cast<std::size_t>(kind)];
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

}  // namespace guyworld::solver
