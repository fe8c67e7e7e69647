// A World as a value: the whole grid of cell values, column first, with the
// outer cells that World files never hold, and the one move rule that the
// game and the solver both play.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/game_state.h"

namespace guyworld {

// Tile codes. A value belongs to a kind only when it equals the code exactly.
inline constexpr int Floor = 0;
inline constexpr int Wall = 1;
inline constexpr int Rock = 2;
inline constexpr int Hole = 3;
inline constexpr int Guy = 4;
inline constexpr int Ending = 5;
inline constexpr int Black = 6;

// The playfield's first column and row; its last are the grid's bounds.
inline constexpr int FIRST_COLUMN = 3;
inline constexpr int FIRST_ROW = 5;
// The grid's upper indices, which start-up gives the WorldGrid's columnBound
// and rowBound: a grid of 61 x 45 cells and a playfield of 58 x 40.
inline constexpr int COLUMN_BOUND = 60;
inline constexpr int ROW_BOUND = 44;

// The grid the game creates, and its playfield.
inline constexpr int GRID_COLUMNS = COLUMN_BOUND + 1;
inline constexpr int GRID_ROWS = ROW_BOUND + 1;
inline constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;
inline constexpr int PLAYFIELD_COLUMNS = COLUMN_BOUND - FIRST_COLUMN + 1;
inline constexpr int PLAYFIELD_ROWS = ROW_BOUND - FIRST_ROW + 1;
inline constexpr int PLAYFIELD_CELLS = PLAYFIELD_COLUMNS * PLAYFIELD_ROWS;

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
inline constexpr Move opposite(Move move) {
  return static_cast<Move>(moveIndex(move) ^ 1);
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
inline constexpr bool inPlayfield(int column, int row) {
  return column >= FIRST_COLUMN && column < GRID_COLUMNS && row >= FIRST_ROW && row < GRID_ROWS;
}
inline constexpr bool onPlayfield(int cell) {
  return inPlayfield(columnOf(cell), rowOf(cell));
}

// The playfield's cells in the order of World files, the loader, the editor
// and the locator: column by column from the left, each from the top.
template <typename Visit>
void forEachPlayfieldCell(Visit&& visit) {
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      visit(column, row);
  }
}

struct World {
  std::array<std::int16_t, GRID_CELLS> cells{};  // all Floor

  int at(int column, int row) const {
    return cells[static_cast<std::size_t>(cellIndex(column, row))];
  }
  void set(int column, int row, int code) {
    cells[static_cast<std::size_t>(cellIndex(column, row))] = static_cast<std::int16_t>(code);
  }
  // Beyond the grid's edge a read gives Wall and a write is dropped, so the
  // edge stops the Guy and his Rocks and nothing beyond it is touched.
  int read(int column, int row) const { return inGrid(column, row) ? at(column, row) : Wall; }
  void write(int column, int row, int code) {
    if (inGrid(column, row)) set(column, row, code);
  }
  bool operator==(const World&) const = default;
};

// What one move did. Moved, Pushed and Filled move the Guy on; Fell and
// SteppedOnBlack cost his life; Won ends the game.
enum class MoveOutcome : std::uint8_t { Blocked, Moved, Pushed, Filled, Fell, SteppedOnBlack, Won };

inline constexpr bool isDeath(MoveOutcome outcome) {
  return outcome == MoveOutcome::Fell || outcome == MoveOutcome::SteppedOnBlack;
}
inline constexpr bool isPush(MoveOutcome outcome) {
  return outcome == MoveOutcome::Pushed || outcome == MoveOutcome::Filled;
}

struct CellChange {
  int column = 0;
  int row = 0;
  int tile = Floor;
};

// The cells a move wrote, in the order the game draws them: the Guy's own
// cell, then one and two steps on, so the i-th is drawn i steps from the
// first.
struct MoveResult {
  MoveOutcome outcome = MoveOutcome::Blocked;
  int changeCount = 0;
  std::array<CellChange, 3> changes{};

  const CellChange* begin() const { return changes.data(); }
  const CellChange* end() const { return changes.data() + changeCount; }
};

// The move rule from the Guy's cell `guy`, which the move never changes: the
// caller locates the Guy again before the next one. The outcome is decided
// by what the next cell, and behind a Rock the one beyond, holds; values
// that are no tile kind stop the Guy like a Wall.
MoveResult applyMove(World& world, CellPos guy, Move move);

// The Guy the game's grid scan finds: the last in scan order over the
// playfield, as a cell number.
std::optional<int> locateGuy(const World& world);

}  // namespace guyworld
