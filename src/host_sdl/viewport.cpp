#include "host_sdl/viewport.h"

#include <algorithm>

namespace guyworld {

Viewport fitViewport(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
  Viewport view;
  if (logicalWidth <= 0 || logicalHeight <= 0) return view;
  view.scale = std::max(1, std::min(drawableWidth / logicalWidth, drawableHeight / logicalHeight));
  view.width = logicalWidth * view.scale;
  view.height = logicalHeight * view.scale;
  view.left = (drawableWidth - view.width) / 2;
  view.top = (drawableHeight - view.height) / 2;
  return view;
}

}  // namespace guyworld
