#include "support/world_bytes.h"

namespace guyworld::testing {

WorldLayout& WorldLayout::closeBorders() {
  for (int column = 3; column <= 60; ++column) {
    set(column, 5, 1);
    set(column, 44, 1);
  }
  for (int row = 5; row <= 44; ++row) {
    set(3, row, 1);
    set(60, row, 1);
  }
  return *this;
}

std::string valueLine(int code) {
  std::string line = code < 0 ? "-" : " ";
  line += std::to_string(code < 0 ? -code : code);
  line += " \r\n";
  return line;
}

std::string WorldLayout::bytes() const {
  std::string text;
  for (int column = 3; column <= 60; ++column) {
    for (int row = 5; row <= 44; ++row) text += valueLine(at(column, row));
  }
  return text;
}

}  // namespace guyworld::testing
