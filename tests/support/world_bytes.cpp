/*
 * Fills in border cells and writes the layout out as text, one value line per cell.
 */
#include "support/world_bytes.h"

#include "world/grid.h"

namespace guyworld::testing {

WorldLayout& WorldLayout::closeBorders() {
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    set(column, FIRST_ROW, Wall);
    set(column, ROW_BOUND, Wall);
  }
  for (int row = FIRST_ROW; row <= ROW_BOUND; ++row) {
    set(FIRST_COLUMN, row, Wall);
    set(COLUMN_BOUND, row, Wall);
  }
  return *this;
}

std::string valueLine(int code) {
  // The minus takes the place of the leading blank: 2 becomes " 2 \r\n" and -1 becomes "-1 \r\n".
  std::string line = code < 0 ? "-" : " ";
  line += std::to_string(code < 0 ? -code : code);
  line += " \r\n";
  return line;
}

std::string WorldLayout::bytes() const {
  std::string text;
  // Columns are the outer loop: the file runs down one column before it starts the next.
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      text += valueLine(at(column, row));
  }
  return text;
}

}  // namespace guyworld::testing
