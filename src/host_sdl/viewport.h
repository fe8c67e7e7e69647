// Where the logical screen lands in the window: the largest whole-number
// scale that fits, centred, the rest black borders.
#pragma once

namespace guyworld {

struct Viewport {
  int scale = 1;
  int left = 0;  // may be negative when even scale 1 does not fit: the picture is clipped
  int top = 0;
  int width = 0;  // the scaled picture
  int height = 0;
};

// Whole-number scaling keeps every logical pixel an equal square block;
// scale 1 is the floor, so a too-small window shows the middle of the picture.
Viewport fitViewport(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight);

}  // namespace guyworld
