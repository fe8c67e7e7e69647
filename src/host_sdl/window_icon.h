// The window's icon: the picture the installed icons are drawn from, drawn
// by guyworld-icon at build time (the game's own tile pictures).
#pragma once

#include <cstdint>

namespace guyworld {

struct WindowIcon {
  int size = 0;                           // width and height in pixels
  const std::uint8_t* colours = nullptr;  // size x size colour numbers, row by row
};

// Colour number of the icon's margin, which shows what lies behind it.
inline constexpr std::uint8_t ICON_TRANSPARENT = 16;

extern const WindowIcon WINDOW_ICON;

}  // namespace guyworld
