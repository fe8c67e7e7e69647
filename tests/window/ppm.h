// Binary PPM images (P6, 8 bits a channel) for the window tests.
#pragma once

#include <string>
#include <vector>

#include "palette_rgb.h"

namespace guyworld::window_test {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

bool writePpm(const std::string& path, const Image& image);
bool readPpm(const std::string& path, Image& image);

}  // namespace guyworld::window_test
