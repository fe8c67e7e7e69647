/*
 * Walks two framebuffers once, counting the pixels that differ and keeping the index of the first
 * one. That index is then turned into a pixel position and a text cell, and the failure message
 * shows the same text row from both screens.
 */
#include "support/screen_compare.h"

#include <string>

#include "display/font.h"
#include "display/screen.h"
#include "headless/headless_host.h"

namespace guyworld::testing {

::testing::AssertionResult sameScreen(const Framebuffer& expected, const Framebuffer& actual) {
  // The loop below takes its bound from `expected` and indexes both buffers with it, so unequal
  // sizes have to end here.
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure() << "the screens differ in size: " << expected.size()
                                         << " pixels expected, " << actual.size() << " found";
  }
  std::size_t first = expected.size();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    // The count is tested before it grows, so `first` is set at the first mismatch and later ones
    // leave it alone.
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const int x = static_cast<int>(first % SCREEN_WIDTH);
  const int y = static_cast<int>(first / SCREEN_WIDTH);
  // Text rows and columns count from 1, pixels from 0: y = GLYPH_HEIGHT is the top line of row 2.
  const int row = y / GLYPH_HEIGHT + 1;
  const int column = x / GLYPH_WIDTH + 1;
  return ::testing::AssertionFailure()
         << "the screens differ first at pixel (" << x << ", " << y << "): colour "
         << static_cast<int>(expected[first]) << " expected, " << static_cast<int>(actual[first])
         << " found; " << differing << " pixels differ in all\n"
         << "that is text row " << row << ", column " << column << ":\n"
         << "  expected |" << textAt(expected, row, 1, TEXT_COLUMNS) << "|\n"
         << "  found    |" << textAt(actual, row, 1, TEXT_COLUMNS) << "|";
}

}  // namespace guyworld::testing
