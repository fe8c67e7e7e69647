// Pieces of the screen as rows of letters, one letter per colour, so that a
// fixture reads like the picture and a failure shows both side by side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guyworld::testing {

using Block = std::vector<std::string>;

// '.' black, 'B' blue, 'G' green, 'C' cyan, 'R' red, 'W' bright white; other
// colours by their hex digit.
char letterOf(int colour);

// The screen from (left, top), width x height; pixels off the screen are '-'.
Block blockAt(int left, int top, int width, int height);

// Expected and actual side by side, differing rows marked.
::testing::AssertionResult sameBlock(const std::string& what, const Block& expected,
                                     const Block& actual);

}  // namespace guyworld::testing
