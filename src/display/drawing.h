// The pixel operations of the graphics screen. Coordinates and radii are the
// game's numbers, rounded half to even; pixels off the screen are skipped.
#pragma once

namespace guyworld {

void drawLine(double x1, double y1, double x2, double y2);
void plotPoint(double x, double y);
void floodFill(double x, double y);
void drawCircle(double x, double y, double radius, double colour);

}  // namespace guyworld
