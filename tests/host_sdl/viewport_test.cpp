// The scale and borders picked for a logical screen in a window.
#include <gtest/gtest.h>

#include "host_sdl/viewport.h"

namespace guyworld {
namespace {

struct FitCase {
  int drawableWidth, drawableHeight, logicalWidth, logicalHeight;
  int scale, left, top;
};

class FitViewport : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewport, PicksTheLargestWholeScaleCentred) {
  const FitCase& c = GetParam();
  const Viewport view =
      fitViewport(c.drawableWidth, c.drawableHeight, c.logicalWidth, c.logicalHeight);
  EXPECT_EQ(view.scale, c.scale);
  EXPECT_EQ(view.left, c.left);
  EXPECT_EQ(view.top, c.top);
  EXPECT_EQ(view.width, c.logicalWidth * c.scale);
  EXPECT_EQ(view.height, c.logicalHeight * c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitViewport,
    ::testing::Values(
        // The text screen and the graphics screen on a 1280 x 1024 desktop.
        FitCase{1280, 1024, 640, 400, 2, 0, 112}, FitCase{1280, 1024, 640, 480, 2, 0, 32},
        // Height limits a wide desktop, width limits a tall one.
        FitCase{1920, 1080, 640, 480, 2, 320, 60}, FitCase{3840, 2160, 640, 400, 5, 320, 80},
        FitCase{1300, 2000, 640, 480, 2, 10, 520},
        // An exact fit has no border; one pixel short drops a whole scale step.
        FitCase{1920, 1440, 640, 480, 3, 0, 0}, FitCase{1919, 1440, 640, 480, 2, 319, 240},
        // A resized window between steps keeps scale 1 with odd borders.
        FitCase{1000, 701, 640, 400, 1, 180, 150},
        // Smaller than the picture: scale 1, centred, clipped on both sides.
        FitCase{600, 300, 640, 400, 1, -20, -50}, FitCase{0, 0, 640, 480, 1, -320, -240}));

// Both screens in one window at one scale: the graphics screen fitted, the
// text screen's 400 rows in the middle of its 480, 40 rows of black above.
struct ScreenCase {
  int drawableWidth, drawableHeight, shownHeight;
  int scale, left, top;
};

class ScreenViewport : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenViewport, ShowsBothScreensAtTheGraphicsScreensScale) {
  const ScreenCase& c = GetParam();
  const Viewport view = screenViewport(c.drawableWidth, c.drawableHeight, c.shownHeight);
  EXPECT_EQ(view.scale, c.scale);
  EXPECT_EQ(view.left, c.left);
  EXPECT_EQ(view.top, c.top);
  EXPECT_EQ(view.width, 640 * c.scale);
  EXPECT_EQ(view.height, c.shownHeight * c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenViewport,
    ::testing::Values(
        // The window the game opens on a 1280 x 1024 desktop, both screens.
        ScreenCase{1280, 960, 480, 2, 0, 0}, ScreenCase{1280, 960, 400, 2, 0, 80},
        // A window the text screen alone would fill at a larger scale keeps
        // the graphics screen's: 2 here, not 3.
        ScreenCase{1920, 1200, 400, 2, 320, 200}, ScreenCase{1920, 1200, 480, 2, 320, 120},
        // Fullscreen on a wide desktop, and a resized window with odd borders.
        ScreenCase{3840, 2160, 400, 4, 640, 280}, ScreenCase{1000, 701, 400, 1, 180, 150},
        ScreenCase{1000, 701, 480, 1, 180, 110}));

}  // namespace
}  // namespace guyworld
