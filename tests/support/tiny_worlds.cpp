/*
 * Converts between drawn rows of layout characters and World cells, and draws random rooms as such
 * rows, ready for tinyWorld.
 */
#include "support/tiny_worlds.h"

#include "solver/layout.h"

namespace guyworld::testing {

World tinyWorld(const std::vector<std::string>& rows, int column, int row, int fill) {
  World board;
  for (int c = FIRST_COLUMN; c < GRID_COLUMNS; ++c) {
    for (int r = FIRST_ROW; r < GRID_ROWS; ++r)
      board.set(c, r, fill);
  }
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      // Character x of row y lands at (column + x, row + y): with the default corner, rows[2][3]
      // goes to (13, 12).
      board.set(column + static_cast<int>(x), row + static_cast<int>(y),
                solver::tileOfLayoutCharacter(rows[y][x]));
    }
  }
  return board;
}

std::string picture(const World& board, int column, int row, int width, int height) {
  std::string text;
  for (int r = row; r < row + height; ++r) {
    // Cells outside the grid become blanks, so the box may reach over the edge and its lines keep
    // their width.
    for (int c = column; c < column + width; ++c)
      text += inGrid(c, r) ? solver::layoutCharacterOfTile(board.at(c, r)) : ' ';
    text += '\n';
  }
  return text;
}

std::vector<std::string> randomRoom(std::mt19937& random) {
  std::vector<std::string> rows(6, std::string(7, '#'));
  for (std::size_t y = 1; y <= 4; ++y)
    rows[y].replace(1, 5, ".....");
  for (std::size_t y = 1; y <= 4; ++y)
    rows[y][4] = random() % 3 == 0 ? 'O' : '#';
  // The draws above may have left the fourth column all Wall; this sets at least one Hole in it.
  rows[1 + random() % 4][4] = 'O';
  rows[1 + random() % 4][5] = 'E';
  auto place = [&](char piece) {
    for (;;) {
      // Draws again until a floor cell comes up. Rows 1 to 4 and columns 1 to 3 give 12 cells, and
      // at most 7 pieces are placed, so a free one remains.
      char& cell = rows[1 + random() % 4][1 + random() % 3];
      if (cell != '.') continue;
      cell = piece;
      return;
    }
  };
  place('@');
  const std::string pieces = std::string(1 + random() % 3, 'o') + std::string(random() % 2, 'O') +
                             std::string(random() % 2, 'x') + std::string(random() % 2, '#');
  for (char piece : pieces)
    place(piece);
  return rows;
}

}  // namespace guyworld::testing
