/*
 * Turns move letters into solver moves and a World into lines of layout characters, one character
 * at a time.
 */
#include "support/solver_text.h"

#include "solver/layout.h"

namespace guyworld::testing {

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
        // One unknown letter drops the moves gathered so far, so "UDx" gives nothing; an empty
        // text gives an empty list instead.
        return std::nullopt;
    }
  }
  return moves;
}

std::string layoutText(const World& board) {
  std::string text;
  // Rows are the outer loop so that a line of text is a row of the World.
  for (int row = FIRST_ROW; row < GRID_ROWS; ++row) {
    for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column)
      text += solver::layoutCharacterOfTile(board.at(column, row));
    text += '\n';
  }
  return text;
}

}  // namespace guyworld::testing
