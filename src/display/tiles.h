// Cell geometry and the seven tile pictures.
#pragma once

namespace guyworld {

inline constexpr int CELL_SIZE = 10;
inline constexpr int HALF_CELL = 5;

// The pixel centre of the cell that the next picture is drawn at.
struct DrawCursorPos {
  int x = 0;
  int y = 0;
};
// Part of the Screen's state: a fresh Screen puts it back at (0, 0).
DrawCursorPos& drawCursor();

void drawFloor();
void drawWall();
void drawRock();
void drawHole();
void drawGuy();
void drawEnding();
void drawBlack();

}  // namespace guyworld
