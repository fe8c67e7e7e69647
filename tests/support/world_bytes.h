// Small Worlds for tests, written in the editor's exact file form.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace guyworld::testing {

// One value per playfield cell (columns 3..60, rows 5..44); cells not in
// `cells` hold `fill`. Values are written as the editor writes codes.
class WorldLayout {
 public:
  explicit WorldLayout(int fill = 0) : fill_(fill) {}
  WorldLayout& set(int column, int row, int code) {
    cells_[{column, row}] = code;
    return *this;
  }
  int at(int column, int row) const {
    auto found = cells_.find({column, row});
    return found == cells_.end() ? fill_ : found->second;
  }
  // Walls on the four sides of the playfield.
  WorldLayout& closeBorders();
  // The file text: one line " d \r\n" per cell, column by column.
  std::string bytes() const;

 private:
  int fill_;
  std::map<std::pair<int, int>, int> cells_;
};

// The text of one value as the editor writes it.
std::string valueLine(int code);

}  // namespace guyworld::testing
