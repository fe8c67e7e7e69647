/*
 * Cuts out and enlarges pictures held as one palette number per pixel, and moves images to and
 * from PNG files through libpng's simplified API. cropScreen takes a Picture out of a framebuffer,
 * scaleOntoCanvas builds a larger one from a Picture, and writePng stores a Picture with the
 * palette as its colour map. readPng yields RGBA bytes, not colour numbers, so its result is no
 * input for writePng. Bad geometry is reported as std::invalid_argument, PNG trouble as PngError.
 */
#include "picture.h"

#include <png.h>

#include <cstring>
#include <string>

#include "display/palette.h"

namespace guyworld {

Picture cropScreen(const Framebuffer& pixels, int x, int y, int width, int height) {
  // The far edges are exclusive, so 25 + 581 = 606 passes against a width of 640. The size test
  // keeps the row iterators below inside the buffer. A zero width or height passes and gives an
  // empty picture.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > SCREEN_WIDTH ||
      y + height > SCREEN_HEIGHT || pixels.size() != SCREEN_WIDTH * SCREEN_HEIGHT) {
    throw std::invalid_argument("crop outside the screen");
  }
  Picture picture{width, height, {}};
  picture.colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = y; row < y + height; ++row) {
    auto start = pixels.begin() + row * SCREEN_WIDTH + x;
    picture.colours.insert(picture.colours.end(), start, start + width);
  }
  return picture;
}

Picture scaleOntoCanvas(const Picture& picture, int scale, int size) {
  // An odd remainder goes to the right and bottom: a picture 9 wide at scale 3 on a canvas of 32
  // leaves 5, so left is 2 and the right margin 3.
  const int left = (size - picture.width * scale) / 2;
  const int top = (size - picture.height * scale) / 2;
  if (scale < 1 || left < 0 || top < 0) throw std::invalid_argument("picture larger than canvas");
  Picture canvas{size, size,
                 std::vector<std::uint8_t>(
                     static_cast<std::size_t>(size) * static_cast<std::size_t>(size), TRANSPARENT)};
  for (int y = 0; y < picture.height * scale; ++y) {
    for (int x = 0; x < picture.width * scale; ++x) {
      // The division maps a canvas pixel back to its source: at scale 3, x values 3, 4 and 5 read
      // column 1.
      canvas.colours[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(size) +
                     static_cast<std::size_t>(left + x)] = picture.at(x / scale, y / scale);
    }
  }
  return canvas;
}

void writePng(const std::filesystem::path& file, const Picture& picture) {
  if (picture.colours.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    throw PngError("picture size does not match its pixels");
  }
  bool transparent = false;
  for (std::uint8_t colour : picture.colours) {
    // The colour map ends at entry 16, so a higher number would have no colour to refer to.
    if (colour > TRANSPARENT) throw PngError("pixel outside the palette");
    if (colour == TRANSPARENT) transparent = true;
  }
  // Opaque entries for the game's colours and a clear one after them; a PNG
  // without transparent pixels gets only the 16.
  std::uint8_t colourMap[(TRANSPARENT + 1) * 4] = {};
  for (std::size_t i = 0; i < PALETTE_RGB.size(); ++i) {
    colourMap[i * 4] = PALETTE_RGB[i].red;
    colourMap[i * 4 + 1] = PALETTE_RGB[i].green;
    colourMap[i * 4 + 2] = PALETTE_RGB[i].blue;
    colourMap[i * 4 + 3] = 255;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = transparent ? TRANSPARENT + 1 : 16;
  const std::string name = file.string();
  if (!png_image_write_to_file(&image, name.c_str(), 0, picture.colours.data(), picture.width,
                               colourMap)) {
    std::string why = image.message;
    png_image_free(&image);
    throw PngError(name + ": " + why);
  }
}

RgbaImage readPng(const std::filesystem::path& file) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::string name = file.string();
  if (!png_image_begin_read_from_file(&image, name.c_str())) {
    throw PngError(name + ": " + image.message);
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 3 x 2 pixels in RGBA take 24 bytes.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  result.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.bytes.data(), 0, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    throw PngError(name + ": " + why);
  }
  return result;
}

}  // namespace guyworld
