// The Screen's own state and the helpers that the display folder's services
// (text, keys, endings, line input, drawing) share. Nothing outside
// src/display includes this.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/host.h"
#include "display/palette.h"
#include "display/screen.h"
#include "display/tiles.h"

namespace guyworld {

struct QueuedKey {
  std::string key;
  bool taken = false;  // already told to the observer, as the key that ended a wait
};

struct ScreenState {
  Host* host = nullptr;
  ScreenMode mode = ScreenMode::StartupText;
  Framebuffer pixels = Framebuffer(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  int colour = GREY_COLOUR;
  int row = 1;
  int column = 1;  // 81 means logically past the end of the row
  bool breakRequest = false;
  bool pauseRequest = false;
  bool closeRequest = false;
  std::deque<QueuedKey> keys;
  bool dirty = true;
  std::int64_t lastPresentUs = 0;
  std::int64_t lastPumpUs = 0;
  // The break check reads the clock once every clockStride calls.
  std::int64_t lastClockUs = 0;
  int clockStride = 1;
  int callsUntilClock = 1;
  bool reporting = false;
  void (*closeFiles)() = nullptr;
  std::vector<HostEvent> events;
  std::function<void(const HostEvent&)> takenObserver;
  // The tile pictures' place (Cell geometry).
  DrawCursorPos DrawCursor;
};

extern ScreenState screenState;

// Text (screen.cpp)
void presentNow();
void presentIfDirty();
void putCharacter(char c);  // one character at the cursor, wrapping after column 80
void endLine();
// Writes a text and ends the line, without the break check: shared by
// printLine and the endings, which must not re-enter the check.
void writeLine(std::string_view text);
void drawCellXor(int row, int column);    // the typing marker
void setTextCursor(int row, int column);  // for line input: moves without the break check
void markDirty();
void beep();
Framebuffer& mutableFramebuffer();

// Keys (keyboard.cpp)
// Replaces screenState.events with what the host has ready.
void pumpHost(PumpPurpose purpose);
// Tells the observer, if any, that the game took this event.
void noteTaken(const HostEvent& event);
std::string takeKey();  // for line input: the next key, waiting for it

// Endings (endings.cpp)
[[noreturn]] void breakProgram();

}  // namespace guyworld
