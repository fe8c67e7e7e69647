#include "support/solver_text.h"

#include "solver/layout.h"

namespace guyworld::testing {

std::optional<std::vector<solver::Move>> parseMoves(std::string_view text) {
  std::vector<solver::Move> moves;
  for (char c : text) {
    switch (c) {
      case 'U':
        moves.push_back(solver::Move::Up);
        break;
      case 'D':
        moves.push_back(solver::Move::Down);
        break;
      case 'L':
        moves.push_back(solver::Move::Left);
        break;
      case 'R':
        moves.push_back(solver::Move::Right);
        break;
      default:
        return std::nullopt;
    }
  }
  return moves;
}

std::string layoutText(const solver::Board& board) {
  std::string text;
  for (int row = FIRST_ROW; row < solver::GRID_ROWS; ++row) {
    for (int column = FIRST_COLUMN; column < solver::GRID_COLUMNS; ++column)
      text += solver::layoutCharacterOfTile(board.at(column, row));
    text += '\n';
  }
  return text;
}

}  // namespace guyworld::testing
