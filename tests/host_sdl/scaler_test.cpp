// The nearest-neighbour scaler into 32-bit window pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host_sdl/scaler.h"

namespace guyworld {
namespace {

// Checks scaleRows and fillBorders against a model that works backwards from each target pixel to
// the image. A Canvas starts with all its words set to the marker, the call under test writes
// through the PixelTarget it hands out, and then each word must hold the expected colour or still
// the marker. The marker's top byte is 0xDE and the palette's is 0xFF, so a skipped pixel can't
// pass for a painted one.
constexpr std::uint32_t UNTOUCHED = 0xDEADBEEF;

PixelPalette testPalette() {
  PixelPalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x111111);
  return palette;
}

// A pixel buffer with padding at the end of each row, as window surfaces have.
struct Canvas {
  Canvas(int w, int h, int padPixels = 3)
      : width(w),
        height(h),
        pitchPixels(w + padPixels),
        words(static_cast<std::size_t>(pitchPixels * h), UNTOUCHED) {}
  PixelTarget target() {
    // The target points into words, so the Canvas must outlive it. The pitch goes over in bytes,
    // not pixels.
    return {reinterpret_cast<std::uint8_t*>(words.data()), width, height,
            pitchPixels * static_cast<int>(sizeof(std::uint32_t))};
  }
  std::uint32_t at(int x, int y) const {
    return words[static_cast<std::size_t>(y * pitchPixels + x)];
  }
  // pitchPixels must stay declared before words, whose size is computed from it.
  int width, height, pitchPixels;
  std::vector<std::uint32_t> words;
};

// 4 x 3 colour numbers, all different, with a high bit set on one to show
// only the low four bits count.
const std::vector<std::uint8_t> IMAGE = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x1C};

// The range check comes before the division because -1 / 3 is 0, which would put a border pixel in
// the first image column. With scale 3 and left -2, x = 0 gives lx 2, column 0, and x = 1 gives lx
// 3, column 1.
std::uint32_t expectedAt(const Viewport& view, int x, int y) {
  const int lx = x - view.left;
  const int ly = y - view.top;
  if (lx < 0 || ly < 0 || lx >= view.width || ly >= view.height) return UNTOUCHED;
  return testPalette()[IMAGE[static_cast<std::size_t>((ly / view.scale) * 4 + lx / view.scale)] &
                       15];
}

void expectCanvas(const Canvas& canvas, const Viewport& view) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.pitchPixels; ++x) {
      const std::uint32_t want = x < canvas.width ? expectedAt(view, x, y) : UNTOUCHED;
      ASSERT_EQ(canvas.at(x, y), want) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(ScaleRows, EveryImagePixelBecomesASquareBlockOfItsColour) {
  for (int scale : {1, 2, 3, 5}) {
    SCOPED_TRACE(scale);
    Canvas canvas(4 * scale + 7, 3 * scale + 4);
    const Viewport view{scale, 3, 2, 4 * scale, 3 * scale};
    scaleRows(IMAGE.data(), 4, 0, 3, testPalette(), view, canvas.target());
    expectCanvas(canvas, view);
  }
}

TEST(ScaleRows, WritesOnlyTheRowsAsked) {
  Canvas canvas(8, 6, 0);
  const Viewport view{2, 0, 0, 8, 6};
  // The row range is half open: 1 to 2 is image row 1 alone, which at scale 2 fills target rows 2
  // and 3.
  scaleRows(IMAGE.data(), 4, 1, 2, testPalette(), view, canvas.target());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t want = (y == 2 || y == 3) ? expectedAt(view, x, y) : UNTOUCHED;
      ASSERT_EQ(canvas.at(x, y), want) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(ScaleRows, ClipsAPictureLargerThanTheTarget) {
  // The middle of a 12 x 9 picture in a 7 x 5 target, as fitViewport places it.
  Canvas canvas(7, 5);
  // Unclipped, each row would run to x = 9, through exactly the three padding words.
  const Viewport view{3, -2, -2, 12, 9};
  scaleRows(IMAGE.data(), 4, 0, 3, testPalette(), view, canvas.target());
  expectCanvas(canvas, view);
}

TEST(FillBorders, PaintsAroundThePictureOnly) {
  Canvas canvas(10, 8);
  const Viewport view{2, 1, 2, 8, 4};
  fillBorders(view, 0xFF000000u, canvas.target());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < canvas.pitchPixels; ++x) {
      const bool picture = x >= 1 && x < 9 && y >= 2 && y < 6;
      const std::uint32_t want = (x >= 10 || picture) ? UNTOUCHED : 0xFF000000u;
      ASSERT_EQ(canvas.at(x, y), want) << "at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace guyworld
