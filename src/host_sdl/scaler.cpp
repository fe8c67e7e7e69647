/*
 * Each image row is converted through the palette once, into the first visible target row of its
 * block, and then copied to the rows below. scaleRows clips the picture against the target and
 * picks a row scaler, while fillBorders paints the four bands around it. Both take their geometry
 * from the same Viewport and keep nothing between calls.
 */
#include "host_sdl/scaler.h"

#include <algorithm>
#include <cstring>

namespace guyworld {
namespace {

// pitch counts bytes, so the offset is added before the cast to 32-bit pixels.
std::uint32_t* rowOf(const PixelTarget& target, int y) {
  return reinterpret_cast<std::uint32_t*>(target.pixels +
                                          static_cast<std::ptrdiff_t>(y) * target.pitch);
}

// Bounds beyond the target are cut to its edges, so the band left of a negative view.left becomes
// empty.
void fillSpan(const PixelTarget& target, int x0, int x1, int y0, int y1, std::uint32_t colour) {
  x0 = std::clamp(x0, 0, target.width);
  x1 = std::clamp(x1, 0, target.width);
  y0 = std::clamp(y0, 0, target.height);
  y1 = std::clamp(y1, 0, target.height);
  for (int y = y0; y < y1; ++y)
    std::fill(rowOf(target, y) + x0, rowOf(target, y) + x1, colour);
}

// One image row, scaled across, into a target row: the fast case where the
// whole picture width lies inside the target.
void scaleRowInside(const std::uint8_t* source, int imageWidth, int scale,
                    const PixelPalette& palette, std::uint32_t* out) {
  if (scale == 1) {
    for (int x = 0; x < imageWidth; ++x)
      out[x] = palette[source[x] & 15];
    return;
  }
  for (int x = 0; x < imageWidth; ++x) {
    const std::uint32_t colour = palette[source[x] & 15];
    for (int k = 0; k < scale; ++k)
      *out++ = colour;
  }
}

// The same with the picture wider than the target: each target pixel looks up
// its image pixel.
void scaleRowClipped(const std::uint8_t* source, const Viewport& view, const PixelPalette& palette,
                     int targetWidth, std::uint32_t* out) {
  const int x0 = std::max(0, view.left);
  const int x1 = std::min(targetWidth, view.left + view.width);
  // With left -40 and scale 1, target pixel 0 reads source[40]. Starting no lower than view.left
  // keeps the index from going negative.
  for (int x = x0; x < x1; ++x)
    out[x] = palette[source[(x - view.left) / view.scale] & 15];
}

}  // namespace

void scaleRows(const std::uint8_t* image, int imageWidth, int firstRow, int endRow,
               const PixelPalette& palette, const Viewport& view, const PixelTarget& target) {
  // The fast path writes imageWidth * scale pixels unchecked, so view.width must equal that
  // product.
  const bool inside = view.left >= 0 && view.left + view.width <= target.width;
  const int x0 = std::max(0, view.left);
  const int x1 = std::min(target.width, view.left + view.width);
  // Leaving here also keeps a negative width from becoming a huge rowBytes.
  if (x1 <= x0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
  for (int row = firstRow; row < endRow; ++row) {
    // With top 40 and scale 2, image row 3 covers target rows 46 and 47.
    const int y0 = std::max(0, view.top + row * view.scale);
    const int y1 = std::min(target.height, view.top + (row + 1) * view.scale);
    if (y1 <= y0) continue;
    const std::uint8_t* source = image + static_cast<std::ptrdiff_t>(row) * imageWidth;
    std::uint32_t* first = rowOf(target, y0);
    if (inside) {
      scaleRowInside(source, imageWidth, view.scale, palette, first + view.left);
    } else {
      scaleRowClipped(source, view, palette, target.width, first);
    }
    // The other target rows of this image row are copies of the first.
    for (int y = y0 + 1; y < y1; ++y)
      std::memcpy(rowOf(target, y) + x0, first + x0, rowBytes);
  }
}

void fillBorders(const Viewport& view, std::uint32_t colour, const PixelTarget& target) {
  const int right = view.left + view.width;
  const int bottom = view.top + view.height;
  fillSpan(target, 0, target.width, 0, view.top, colour);
  fillSpan(target, 0, target.width, bottom, target.height, colour);
  // The side bands span only the picture's height, as the full-width bands already cover the
  // corners.
  fillSpan(target, 0, view.left, view.top, bottom, colour);
  fillSpan(target, right, target.width, view.top, bottom, colour);
}

}  // namespace guyworld
