// Losing the X server ends the game like a stop signal, without a screen for
// a report. Xlib calls its I/O error handler when the connection breaks and
// exits when the handler returns, so the handler runs the ending it is given,
// which must not return.
#pragma once

namespace guyworld {

// Set before the window opens: what the game does when the display is gone.
void setDisplayLostEnding(void (*ending)());
// Called by the window host once its window is up; does nothing off X11.
void watchForLostDisplay();

}  // namespace guyworld
