/*
 * Keeps an 80-column text screen as glyph pixels in one shared framebuffer and hands it to the
 * host. Text goes from printLine through writeLine to putCharacter, which paints at the cursor,
 * while endLine moves down or scrolls. Painting only sets the dirty flag; the pixels reach the
 * host when they are presented. resetScreen must attach a host first, since presenting, beeping
 * and the mode change use it unchecked.
 */
#include "display/screen.h"

#include <algorithm>

#include "display/font.h"
#include "display/numbers.h"
#include "display/palette.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

constexpr int GRAPHICS_TEXT_ROWS = 30;
constexpr int STARTUP_TEXT_ROWS = 25;

int rowsOfScreen() {
  return screenState.mode == ScreenMode::Graphics ? GRAPHICS_TEXT_ROWS : STARTUP_TEXT_ROWS;
}

// The bottom row stays out of scrolling: on the graphics screen text scrolls in rows 1 to 29, and
// row 30 is written only when the cursor is placed there.
int lastScrollingRow() {
  return rowsOfScreen() - 1;
}

int presentHeight() {
  return screenState.mode == ScreenMode::Graphics ? SCREEN_HEIGHT : TEXT_SCREEN_HEIGHT;
}

// The start-up text screen writes in grey whatever colour is set.
int textColour() {
  return screenState.mode == ScreenMode::Graphics ? screenState.colour : GREY_COLOUR;
}

// Paints the background as well as the glyph, so the cell's old contents need no erasing. Skipping
// cells off the grid keeps the pixel index inside the framebuffer; codes from 128 up take glyph 0.
void paintGlyph(char c, int row, int column, int colour) {
  if (row < 1 || row > rowsOfScreen() || column < 1 || column > TEXT_COLUMNS) return;
  auto code = static_cast<unsigned char>(c);
  const auto& glyph = FONT_GLYPHS[code < 128 ? code : 0];
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
    std::uint8_t* line =
        &screenState.pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left)];
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      line[x] = (bits & (0x80 >> x)) ? static_cast<std::uint8_t>(colour) : 0;
    }
  }
  screenState.dirty = true;
}

void scrollUp() {
  const int last = lastScrollingRow();
  const std::size_t rowBytes = static_cast<std::size_t>(GLYPH_HEIGHT * SCREEN_WIDTH);
  auto begin = screenState.pixels.begin();
  // The target starts before the source, so a forward copy is right although the two ranges
  // overlap.
  std::copy(begin + static_cast<std::ptrdiff_t>(rowBytes),
            begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last)), begin);
  std::fill(begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last - 1)),
            begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last)), 0);
  screenState.dirty = true;
}

}  // namespace

ScreenState screenState;

void resetScreen(Host* host) {
  screenState = ScreenState{};
  screenState.host = host;
  // The start-up screen is shown with its first text, not as a blank frame first.
  if (host) screenState.lastPresentUs = host->nowMicros();
}

void setGraphicsMode() {
  checkBreak();
  if (!screenState.host->hasGraphics()) reportFatalError("Illegal function call");
  screenState.mode = ScreenMode::Graphics;
  std::fill(screenState.pixels.begin(), screenState.pixels.end(), 0);
  screenState.colour = BRIGHT_WHITE_COLOUR;
  screenState.row = 1;
  screenState.column = 1;
  screenState.dirty = true;
}

void clearScreen() {
  checkBreak();
  std::fill(screenState.pixels.begin(), screenState.pixels.end(), 0);
  screenState.row = 1;
  screenState.column = 1;
  screenState.dirty = true;
}

void setColor(double colour) {
  checkBreak();
  double rounded = roundHalfEven(colour);
  // The negated range test refuses NaN too. Rounding comes first: 15.4 passes as 15, while 15.5
  // becomes 16 and is refused.
  if (!(rounded >= 0 && rounded < COLOUR_COUNT)) reportFatalError("Illegal function call");
  screenState.colour = static_cast<int>(rounded);
}

void locate(double row, double column) {
  checkBreak();
  double r = roundHalfEven(row);
  double c = roundHalfEven(column);
  if (!(r >= 1 && r <= rowsOfScreen() && c >= 1 && c <= TEXT_COLUMNS)) {
    reportFatalError("Illegal function call");
  }
  screenState.row = static_cast<int>(r);
  screenState.column = static_cast<int>(c);
}

// A message is shown as soon as it is written (the loader's waiting message
// must not wait for the World), so a line is presented at once. The game
// writes few lines, never in its drawing loops.
void printLine(std::string_view text) {
  checkBreak();
  writeLine(text);
  presentIfDirty();
}

void presentNow() {
  screenState.host->present(screenState.pixels, presentHeight());
  screenState.dirty = false;
  screenState.lastPresentUs = screenState.host->nowMicros();
}

void presentIfDirty() {
  if (screenState.dirty) presentNow();
}

void writeLine(std::string_view text) {
  const int room = TEXT_COLUMNS - screenState.column + 1;
  // A text too long for the rest of the row starts on a fresh one: column 20 leaves room for 61
  // characters, so a text of 62 moves down. From column 1 it simply wraps.
  if (static_cast<int>(text.size()) > room && screenState.column != 1) endLine();
  for (char c : text)
    putCharacter(c);
  endLine();
}

ScreenMode screenMode() {
  return screenState.mode;
}
int foregroundColour() {
  return screenState.colour;
}
int textRow() {
  return screenState.row;
}
int textColumn() {
  return screenState.column;
}
int textRows() {
  return rowsOfScreen();
}

void putCharacter(char c) {
  // Wrapping waits for the next character. After a full row the column is 81, so a following
  // endLine moves down one row, not two.
  if (screenState.column > TEXT_COLUMNS) endLine();
  const int colour = textColour();
  paintGlyph(c, screenState.row, screenState.column, colour);
  ++screenState.column;
}

void endLine() {
  if (screenState.row >= lastScrollingRow()) {
    scrollUp();
    screenState.row = lastScrollingRow();
  } else {
    ++screenState.row;
  }
  screenState.column = 1;
}

void setTextCursor(int row, int column) {
  screenState.row = row;
  screenState.column = column;
}

// XOR undoes itself: a second call on the same cell in the same colour restores the pixels. Line
// input uses this to take its marker away before repainting.
void drawCellXor(int row, int column) {
  if (row < 1 || row > rowsOfScreen() || column < 1 || column > TEXT_COLUMNS) return;
  const int colour = textColour();
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      auto& pixel =
          screenState.pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left + x)];
      pixel = static_cast<std::uint8_t>(pixel ^ colour);
    }
  }
  screenState.dirty = true;
}

void markDirty() {
  screenState.dirty = true;
}
void beep() {
  screenState.host->beep();
}
const Framebuffer& framebuffer() {
  return screenState.pixels;
}
// Writing through this reference does not set the dirty flag; without markDirty, presentIfDirty
// may skip the change.
Framebuffer& mutableFramebuffer() {
  return screenState.pixels;
}

}  // namespace guyworld
