/*
 * Writes boards and moves as text and sums up what a World holds. The walks over the playfield go
 * down each column in turn, which settles both the order of a World file's lines and which Guy is
 * found. summarise gathers the figures, with the Guy from locateGuy, and describe only prints
 * them.
 */
#include "solver/board.h"

#include <cstdlib>
#include <sstream>

namespace guyworld::solver {
char moveLetter(Move move) {
  static constexpr char LETTERS[4] = {'U', 'D', 'L', 'R'};
  // The letters must keep the order of Move's values, which index them.
  return LETTERS[moveIndex(move)];
}

std::string movesText(const std::vector<Move>& moves) {
  std::string text;
  text.reserve(moves.size());
  for (Move move : moves)
    text += moveLetter(move);
  return text;
}

std::string worldFileBytes(const Board& board) {
  std::string bytes;
  // Five bytes fit a one-digit code; a longer one only makes the string grow.
  bytes.reserve(static_cast<std::size_t>(PLAYFIELD_CELLS) * 5);
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
      const int code = board.at(column, row);
      // The sign has a place of its own: 3 gives " 3 \r\n" and -12 gives "-12 \r\n".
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
      // The scan goes on after a find, so a later Guy replaces an earlier one.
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
      // The code becomes an index into tiles, so negative and too large ones are counted apart.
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
  // Indexed by tile code, as summary.tiles is, so both must keep one order.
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
