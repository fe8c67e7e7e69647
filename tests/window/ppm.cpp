/*
 * Writes an image as a P6 header followed by three raw bytes a pixel in row order, and reads the
 * same layout back, accepting only a positive size and a maximum value of 255.
 */
#include "ppm.h"

#include <fstream>
#include <sstream>

namespace guyworld::window_test {

bool writePpm(const std::string& path, const Image& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  for (const Rgb& pixel : image.pixels)
    out.put(static_cast<char>(pixel.r))
        .put(static_cast<char>(pixel.g))
        .put(static_cast<char>(pixel.b));
  return static_cast<bool>(out);
}

// A false return can leave the image with a new size or half-filled pixels, so use it only after
// true.
bool readPpm(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0)
    return false;
  in.get();  // the one blank after the header
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height));
  for (Rgb& pixel : image.pixels) {
    char rgb[3];
    // Too few bytes fail here; bytes after the last pixel are never looked at.
    if (!in.read(rgb, 3)) return false;
    pixel = {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
             static_cast<std::uint8_t>(rgb[2])};
  }
  return true;
}

}  // namespace guyworld::window_test
