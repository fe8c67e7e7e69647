// The fixed 16-colour palette: the colour numbers the game names, and the red,
// green and blue of every number for the hosts and tools that show them.
#pragma once

#include <array>
#include <cstdint>

namespace guyworld {

inline constexpr int BLACK_COLOUR = 0;
inline constexpr int BLUE_COLOUR = 1;
inline constexpr int GREEN_COLOUR = 2;
inline constexpr int CYAN_COLOUR = 3;
inline constexpr int RED_COLOUR = 4;
inline constexpr int GREY_COLOUR = 7;  // the start-up text screen's text
inline constexpr int BRIGHT_WHITE_COLOUR = 15;
inline constexpr int COLOUR_COUNT = 16;

struct PaletteRgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

inline constexpr std::array<PaletteRgb, COLOUR_COUNT> PALETTE_RGB = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

}  // namespace guyworld
