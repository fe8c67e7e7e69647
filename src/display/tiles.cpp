/*
 * Draws each tile picture around the shared draw cursor, which the caller sets to the cell's
 * centre beforehand. The pictures are built from lines, circles and flood fills, and setColor
 * comes before the lines and fills because those calls are given no colour. Squares reach 5 pixels
 * each way, so neighbouring cells, 10 pixels apart, share their edge lines.
 */
#include "display/tiles.h"

#include "display/drawing.h"
#include "display/palette.h"
#include "display/screen.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

constexpr int DISC_RADIUS = 4;

// The four edges in their fixed order: top, right, bottom, left.
void outlineSquare() {
  const int x = drawCursor().x;
  const int y = drawCursor().y;
  drawLine(x - HALF_CELL, y - HALF_CELL, x + HALF_CELL, y - HALF_CELL);
  drawLine(x + HALF_CELL, y - HALF_CELL, x + HALF_CELL, y + HALF_CELL);
  drawLine(x + HALF_CELL, y + HALF_CELL, x - HALF_CELL, y + HALF_CELL);
  drawLine(x - HALF_CELL, y + HALF_CELL, x - HALF_CELL, y - HALF_CELL);
}

void filledSquare(int colour) {
  setColor(colour);
  outlineSquare();
  floodFill(drawCursor().x, drawCursor().y);
}

// The square goes first as the background; a radius of 4 then keeps the circle inside the square's
// edge at 5.
void disc(int colour) {
  filledSquare(CYAN_COLOUR);
  setColor(colour);
  drawCircle(drawCursor().x, drawCursor().y, DISC_RADIUS, colour);
  floodFill(drawCursor().x, drawCursor().y);
}

}  // namespace

DrawCursorPos& drawCursor() {
  return screenState.DrawCursor;
}

// Covers the cell with 11 full-width lines, so the result does not depend on what was drawn there
// before, as a flood fill's might.
void drawFloor() {
  setColor(CYAN_COLOUR);
  for (int d = -HALF_CELL; d <= HALF_CELL; ++d) {
    drawLine(drawCursor().x - HALF_CELL, drawCursor().y + d, drawCursor().x + HALF_CELL,
             drawCursor().y + d);
  }
}

void drawWall() {
  filledSquare(BLUE_COLOUR);
}

void drawRock() {
  disc(RED_COLOUR);
}

void drawHole() {
  disc(BLACK_COLOUR);
}

void drawGuy() {
  const int x = drawCursor().x;
  const int y = drawCursor().y;
  filledSquare(CYAN_COLOUR);
  setColor(BRIGHT_WHITE_COLOUR);
  drawCircle(x, y - 3, 1, BRIGHT_WHITE_COLOUR);
  drawLine(x, y - 1, x, y + 2);
  drawLine(x - 2, y, x + 2, y);
  drawLine(x, y + 2, x - 2, y + 5);
  // The right leg ends one pixel further out than the left.
  drawLine(x, y + 2, x + 3, y + 5);
}

// Lays no background square, so the rest of the cell keeps its earlier picture.
void drawEnding() {
  const int x = drawCursor().x;
  const int y = drawCursor().y;
  setColor(GREEN_COLOUR);
  drawLine(x - 1, y - 4, x - 1, y + 4);
  drawLine(x - 1, y + 4, x + 3, y + 4);
}

void drawBlack() {
  filledSquare(BLACK_COLOUR);
}

}  // namespace guyworld
