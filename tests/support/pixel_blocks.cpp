/*
 * Turns parts of the framebuffer into rows of letters and compares them with expected rows.
 * blockAt reads the screen as it is at the call and copies it, so later drawing does not change a
 * block already taken.
 */
#include "support/pixel_blocks.h"

#include <algorithm>
#include <sstream>

#include "display/screen.h"

namespace guyworld::testing {

char letterOf(int colour) {
  switch (colour) {
    case 0:
      return '.';
    case 1:
      return 'B';
    case 2:
      return 'G';
    case 3:
      return 'C';
    case 4:
      return 'R';
    case 15:
      return 'W';
    default:
      // The mask keeps the index within the sixteen digits: 12 gives 'c', and 18 gives '2'.
      return "0123456789abcdef"[colour & 15];
  }
}

Block blockAt(int left, int top, int width, int height) {
  Block rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      // Checked before indexing, because x = -1 would otherwise land on the last pixel of the row
      // above.
      const bool on = x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
      row += on ? letterOf(framebuffer()[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]) : '-';
    }
    rows.push_back(row);
  }
  return rows;
}

::testing::AssertionResult sameBlock(const std::string& what, const Block& expected,
                                     const Block& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << what << "\nexpected | actual\n";
  // Runs to the longer block, with an empty string for a row one side lacks.
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string e = i < expected.size() ? expected[i] : "";
    const std::string a = i < actual.size() ? actual[i] : "";
    out << e << " | " << a << (e == a ? "" : "   <") << "\n";
  }
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace guyworld::testing
