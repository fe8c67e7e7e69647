// Draws a World file as the game shows it, by running the game's own loader
// on the headless host.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "display/host.h"

namespace guyworld {

// The playfield's pixels: columns 3 to 60 and rows 5 to 44, edges included.
inline constexpr int PLAYFIELD_LEFT = 25;
inline constexpr int PLAYFIELD_TOP = 45;
inline constexpr int PLAYFIELD_WIDTH = 581;
inline constexpr int PLAYFIELD_HEIGHT = 401;

// A World the game cannot show: its own fatal error ("File not found",
// "Input past end of file", ...) or a name it could never be asked for.
struct RenderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The graphics screen right after World 1 is loaded from `worldFile`, whose
// name must end in ".dat". Resets the global game state first and leaves it
// as the load left it; the current directory is restored.
Framebuffer renderWorld(const std::filesystem::path& worldFile);

// Runs `body` on a fresh headless host in graphics mode with no keys to
// read; returns the screen it leaves, or throws RenderError for an ending.
Framebuffer drawOnHeadlessScreen(const std::function<void()>& body);

}  // namespace guyworld
