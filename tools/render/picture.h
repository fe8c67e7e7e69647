// A picture in the game's colour numbers, and its PNG form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "display/host.h"

namespace guyworld {

// One colour number per pixel, row by row; TRANSPARENT marks pixels that are
// no part of the game's screen (an icon's margin).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;

  std::uint8_t at(int x, int y) const {
    return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

inline constexpr std::uint8_t TRANSPARENT = 16;

// The rectangle x..x+width-1, y..y+height-1 of a framebuffer.
Picture cropScreen(const Framebuffer& pixels, int x, int y, int width, int height);

// Every pixel as a square of scale x scale, centred on a transparent canvas
// of size x size.
Picture scaleOntoCanvas(const Picture& picture, int scale, int size);

struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A palette PNG with the game's colours (and a transparent entry when the
// picture uses one). Throws PngError.
void writePng(const std::filesystem::path& file, const Picture& picture);

// Any PNG, decoded to 8-bit RGBA, four bytes per pixel. Throws PngError.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};
RgbaImage readPng(const std::filesystem::path& file);

}  // namespace guyworld
