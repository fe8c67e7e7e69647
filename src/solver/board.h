// A World as the solver sees it: the whole grid of tile codes, column first,
// with the outer cells that World files never hold, and the four moves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/grid.h"

namespace guyworld::solver {

// The grid the game creates, and its playfield.
inline constexpr int GRID_COLUMNS = COLUMN_BOUND + 1;
inline constexpr int GRID_ROWS = ROW_BOUND + 1;
inline constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;
inline constexpr int PLAYFIELD_COLUMNS = COLUMN_BOUND - FIRST_COLUMN + 1;
inline constexpr int PLAYFIELD_ROWS = ROW_BOUND - FIRST_ROW + 1;
inline constexpr int PLAYFIELD_CELLS = PLAYFIELD_COLUMNS * PLAYFIELD_ROWS;
inline constexpr int TILE_KINDS = 7;

// In the order of the game's direction keys: up, down, left, right.
enum class Move : std::uint8_t { Up, Down, Left, Right };
inline constexpr std::array<Move, 4> MOVES = {Move::Up, Move::Down, Move::Left, Move::Right};

inline constexpr int moveIndex(Move move) {
  return static_cast<int>(move);
}
inline constexpr int columnStep(Move move) {
  return move == Move::Left ? -1 : move == Move::Right ? 1 : 0;
}
inline constexpr int rowStep(Move move) {
  return move == Move::Up ? -1 : move == Move::Down ? 1 : 0;
}

// One letter a move: U, D, L, R.
char moveLetter(Move move);
std::string movesText(const std::vector<Move>& moves);

// Cells are numbered column first, so within the playfield the numbers run
// in the Guy locator's scan order.
inline constexpr int cellIndex(int column, int row) {
  return column * GRID_ROWS + row;
}
inline constexpr int columnOf(int cell) {
  return cell / GRID_ROWS;
}
inline constexpr int rowOf(int cell) {
  return cell % GRID_ROWS;
}
inline constexpr bool inGrid(int column, int row) {
  return column >= 0 && column < GRID_COLUMNS && row >= 0 && row < GRID_ROWS;
}
inline bool inPlayfield(int column, int row) {
  return column >= FIRST_COLUMN && column < GRID_COLUMNS && row >= FIRST_ROW && row < GRID_ROWS;
}

inline bool onPlayfield(int cell) {
  return inPlayfield(columnOf(cell), rowOf(cell));
}
// The cell one step on, or -1 beyond the grid's edge; from a table made at
// compile time, as the searches ask it in their innermost loops.
inline constexpr std::array<int, GRID_CELLS* 4> NEIGHBOURS = [] {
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
inline int stepCell(int cell, Move move) {
  return NEIGHBOURS[static_cast<std::size_t>(cell * 4 + moveIndex(move))];
}
inline Move opposite(Move move) {
  return static_cast<Move>(moveIndex(move) ^ 1);
}

struct Board {
  std::array<std::int16_t, GRID_CELLS> cells{};  // all Floor

  int at(int column, int row) const {
    return cells[static_cast<std::size_t>(cellIndex(column, row))];
  }
  void set(int column, int row, int code) {
    cells[static_cast<std::size_t>(cellIndex(column, row))] = static_cast<std::int16_t>(code);
  }
  bool operator==(const Board&) const = default;
};

// The grid after the game's own reading of the file at `path`.
std::optional<Board> readWorldFile(const std::string& path, std::string* error = nullptr);
// The editor's form: " d \r\n" per playfield cell, column by column.
std::string worldFileBytes(const Board& board);

// What a World holds, for summaries and checks.
struct WorldSummary {
  std::array<int, TILE_KINDS> tiles{};  // playfield cells of each kind
  int otherValues = 0;                  // playfield cells that hold no tile kind
  bool closed = false;                  // column 3, column 60, row 5, row 44 all Wall
  std::optional<int> guyCell;           // the Guy the locator finds
};
WorldSummary summarise(const Board& board);
std::string describe(const WorldSummary& summary);

// The Guy the game locates: the last Guy in scan order over the playfield.
std::optional<int> locateGuy(const Board& board);

}  // namespace guyworld::solver
