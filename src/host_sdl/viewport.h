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

// Where the shown screen lands: the 640 x 480 graphics screen as above, and
// the 640 x 400 text screen at the very same scale, centred in the graphics
// screen's place with black above and below. So one window, of the graphics
// screen's shape, holds both, and nothing moves or changes size at a switch.
Viewport screenViewport(int drawableWidth, int drawableHeight, int shownHeight);

}  // namespace guyworld
