#include "display/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "display/host.h"
#include "display/numbers.h"
#include "display/palette.h"
#include "display/screen.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

// A run of row y, from left to right, just filled; row y + dy beside it is
// to be looked at.
struct FillSpan {
  int y;
  int left;
  int right;
  int dy;
};

bool onScreen(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// Rounds a coordinate; values far off the screen are clamped so that the
// stepping below stays in int range and still draws nothing there.
int pixelCoordinate(double value) {
  double rounded = roundHalfEven(value);
  if (!(rounded > -1e6)) return -1000000;
  if (rounded > 1e6) return 1000000;
  return static_cast<int>(rounded);
}

void setPixel(Framebuffer& pixels, int x, int y, int colour) {
  if (onScreen(x, y))
    pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = static_cast<std::uint8_t>(colour);
}

// Horizontal and upright lines are the outlines and the Floor's rows; they
// take the direct way, which sets the same pixels as the stepping below.
void drawStraight(Framebuffer& pixels, int colour, int ax, int ay, int bx, int by) {
  const auto ink = static_cast<std::uint8_t>(colour);
  if (ay == by) {
    if (ay < 0 || ay >= SCREEN_HEIGHT) return;
    const int from = std::max(std::min(ax, bx), 0);
    const int to = std::min(std::max(ax, bx), SCREEN_WIDTH - 1);
    for (int x = from; x <= to; ++x)
      pixels[static_cast<std::size_t>(ay * SCREEN_WIDTH + x)] = ink;
    return;
  }
  if (ax < 0 || ax >= SCREEN_WIDTH) return;
  const int from = std::max(std::min(ay, by), 0);
  const int to = std::min(std::max(ay, by), SCREEN_HEIGHT - 1);
  for (int y = from; y <= to; ++y)
    pixels[static_cast<std::size_t>(y * SCREEN_WIDTH + ax)] = ink;
}

}  // namespace

void drawLine(double x1, double y1, double x2, double y2) {
  checkBreak();
  int ax = pixelCoordinate(x1);
  int ay = pixelCoordinate(y1);
  int bx = pixelCoordinate(x2);
  int by = pixelCoordinate(y2);
  Framebuffer& pixels = mutableFramebuffer();
  const int colour = foregroundColour();
  markDirty();
  if (ax == bx || ay == by) {
    drawStraight(pixels, colour, ax, ay, bx, by);
    return;
  }
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int dx = bx - ax;
  const int dy = by - ay;
  const int yStep = dy < 0 ? -1 : 1;
  const bool acrossMajor = std::abs(dy) < dx;
  const long major = acrossMajor ? dx : std::abs(dy);
  const long minor = acrossMajor ? std::abs(dy) : dx;
  long decision = 4 * minor - major;
  int x = ax;
  int y = ay;
  for (long i = 0; i <= major; ++i) {
    setPixel(pixels, x, y, colour);
    if (decision >= 0) {
      if (acrossMajor) {
        y += yStep;
      } else {
        ++x;
      }
      decision += 4 * (minor - major);
    } else {
      decision += 4 * minor;
    }
    if (acrossMajor) {
      ++x;
    } else {
      y += yStep;
    }
  }
}

void plotPoint(double x, double y) {
  checkBreak();
  int px = pixelCoordinate(x);
  int py = pixelCoordinate(y);
  setPixel(mutableFramebuffer(), px, py, foregroundColour());
  markDirty();
}

// Scanline fill with an explicit stack of filled runs: bounded memory and no
// recursion, however large the region. Each run looks at the row beyond it
// and, only where it reaches past the run it came from, back at that row, so
// rows are not scanned again where they are known to be filled.
void floodFill(double x, double y) {
  checkBreak();
  const int startX = pixelCoordinate(x);
  const int startY = pixelCoordinate(y);
  const auto colour = static_cast<std::uint8_t>(foregroundColour());
  std::uint8_t* const screen = mutableFramebuffer().data();
  auto rowAt = [screen](int py) { return screen + static_cast<std::ptrdiff_t>(py) * SCREEN_WIDTH; };
  if (!onScreen(startX, startY) || rowAt(startY)[startX] == colour) return;
  // Kept between fills so that the many small fills of a World allocate once.
  static std::vector<FillSpan> spans;
  spans.clear();
  std::uint8_t* const first = rowAt(startY);
  int left = startX;
  while (left > 0 && first[left - 1] != colour)
    --left;
  int right = startX;
  while (right < SCREEN_WIDTH - 1 && first[right + 1] != colour)
    ++right;
  std::fill(first + left, first + right + 1, colour);
  spans.push_back({startY, left, right, 1});
  spans.push_back({startY, left, right, -1});
  while (!spans.empty()) {
    const FillSpan span = spans.back();
    spans.pop_back();
    const int ny = span.y + span.dy;
    if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
    std::uint8_t* const row = rowAt(ny);
    int px = span.left;
    while (px <= span.right) {
      if (row[px] == colour) {
        ++px;
        continue;
      }
      int runLeft = px;
      // Only the first run can reach left of the span: any later one starts
      // just after a pixel of the fill colour.
      if (px == span.left) {
        while (runLeft > 0 && row[runLeft - 1] != colour)
          --runLeft;
      }
      int runRight = px;
      while (runRight < SCREEN_WIDTH - 1 && row[runRight + 1] != colour)
        ++runRight;
      std::fill(row + runLeft, row + runRight + 1, colour);
      spans.push_back({ny, runLeft, runRight, span.dy});
      if (runLeft < span.left) spans.push_back({ny, runLeft, span.left - 1, -span.dy});
      if (runRight > span.right) spans.push_back({ny, span.right + 1, runRight, -span.dy});
      px = runRight + 1;
    }
  }
  markDirty();
}

void drawCircle(double x, double y, double radius, double colour) {
  checkBreak();
  double r = roundHalfEven(radius);
  if (r < 0) reportFatalError("Illegal function call");
  if (!(r < 32768)) reportFatalError("Overflow");
  double c = roundHalfEven(colour);
  if (c < 0) reportFatalError("Illegal function call");
  const int ink = c > BRIGHT_WHITE_COLOUR ? BRIGHT_WHITE_COLOUR : static_cast<int>(c);
  const int cx = pixelCoordinate(x);
  const int cy = pixelCoordinate(y);
  Framebuffer& pixels = mutableFramebuffer();
  long a = 0;
  long b = static_cast<long>(r);
  long d = 1 - b;
  for (;;) {
    const int ia = static_cast<int>(a);
    const int ib = static_cast<int>(b);
    setPixel(pixels, cx + ia, cy + ib, ink);
    setPixel(pixels, cx - ia, cy + ib, ink);
    setPixel(pixels, cx + ia, cy - ib, ink);
    setPixel(pixels, cx - ia, cy - ib, ink);
    setPixel(pixels, cx + ib, cy + ia, ink);
    setPixel(pixels, cx - ib, cy + ia, ink);
    setPixel(pixels, cx + ib, cy - ia, ink);
    setPixel(pixels, cx - ib, cy - ia, ink);
    if (a >= b) break;
    if (d < 0) {
      d += 2 * a + 3;
    } else {
      d += 2 * (a - b) + 5;
      --b;
    }
    ++a;
  }
  markDirty();
}

}  // namespace guyworld
