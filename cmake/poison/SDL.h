// Game code reaches the platform only through the Screen; the host folder is
// the one place that may include SDL.
#error "SDL is not available to game code: go through display/screen.h"
