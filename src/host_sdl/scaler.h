// Turns the 16-colour image into 32-bit window pixels, scaled up by a whole
// number with nearest-neighbour copying. Runs only when a frame is presented.
#pragma once

#include <array>
#include <cstdint>

#include "host_sdl/viewport.h"

namespace guyworld {

using PixelPalette = std::array<std::uint32_t, 16>;

// A 32-bit pixel buffer such as a window surface; pitch is in bytes.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Writes image rows [firstRow, endRow) through the viewport; pixels that fall
// outside the target are skipped.
void scaleRows(const std::uint8_t* image, int imageWidth, int firstRow, int endRow,
               const PixelPalette& palette, const Viewport& view, const PixelTarget& target);

// Paints everything around the viewport's picture in one colour.
void fillBorders(const Viewport& view, std::uint32_t colour, const PixelTarget& target);

}  // namespace guyworld
