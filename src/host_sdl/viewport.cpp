/*
 * Fits a picture into a drawable area by whole-number scale; screenViewport fits the full screen
 * first, then narrows the result to the shown rows.
 */
#include "host_sdl/viewport.h"

#include <algorithm>

#include "display/host.h"

namespace guyworld {

Viewport fitViewport(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight) {
  Viewport view;
  // A zero size would divide by zero below.
  if (logicalWidth <= 0 || logicalHeight <= 0) return view;
  view.scale = std::max(1, std::min(drawableWidth / logicalWidth, drawableHeight / logicalHeight));
  view.width = logicalWidth * view.scale;
  view.height = logicalHeight * view.scale;
  view.left = (drawableWidth - view.width) / 2;
  view.top = (drawableHeight - view.height) / 2;
  return view;
}

Viewport screenViewport(int drawableWidth, int drawableHeight, int shownHeight) {
  Viewport view = fitViewport(drawableWidth, drawableHeight, SCREEN_WIDTH, SCREEN_HEIGHT);
  // 400 shown rows of 480 at scale 2 move top down 80.
  view.top += (SCREEN_HEIGHT - shownHeight) / 2 * view.scale;
  view.height = shownHeight * view.scale;
  return view;
}

}  // namespace guyworld
