// The 8 x 16 text font, built into the binary from a bitmap font at build time.
#pragma once

#include <array>
#include <cstdint>

namespace guyworld {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

// Rows of each glyph for character codes 0..127, top row first, leftmost
// pixel in the high bit. Codes without a printable glyph are blank.
extern const std::array<std::array<std::uint8_t, GLYPH_HEIGHT>, 128> FONT_GLYPHS;

}  // namespace guyworld
