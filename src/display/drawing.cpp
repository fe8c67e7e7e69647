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

struct PixelPoint {
  int x = 0;
  int y = 0;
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

// Scanline fill with an explicit stack of seeds: bounded memory and no
// recursion, however large the region.
void floodFill(double x, double y) {
  checkBreak();
  const int startX = pixelCoordinate(x);
  const int startY = pixelCoordinate(y);
  const auto colour = static_cast<std::uint8_t>(foregroundColour());
  Framebuffer& pixels = mutableFramebuffer();
  auto at = [&](int px, int py) -> std::uint8_t& {
    return pixels[static_cast<std::size_t>(py * SCREEN_WIDTH + px)];
  };
  if (!onScreen(startX, startY) || at(startX, startY) == colour) return;
  // Kept between fills so that the many small fills of a World allocate once.
  static std::vector<PixelPoint> seeds;
  seeds.assign(1, {startX, startY});
  while (!seeds.empty()) {
    PixelPoint seed = seeds.back();
    seeds.pop_back();
    if (at(seed.x, seed.y) == colour) continue;
    int left = seed.x;
    while (left > 0 && at(left - 1, seed.y) != colour)
      --left;
    int right = seed.x;
    while (right < SCREEN_WIDTH - 1 && at(right + 1, seed.y) != colour)
      ++right;
    for (int px = left; px <= right; ++px)
      at(px, seed.y) = colour;
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= SCREEN_HEIGHT) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool open = at(px, ny) != colour;
        if (open && !inRun) seeds.push_back({px, ny});
        inRun = open;
      }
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
