// SDL keyboard and window events turned into the Screen's host events, by
// the key rules every host shares (keys/key_press.h).
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "display/host.h"

namespace guyworld {

// Translates one batch of SDL events, in order. A key press that types text
// arrives as a key-down followed at once by a text-input event; the pair is
// judged together (the text gives ordinary keys, following the keyboard
// layout; the key-down gives the extended keys and the Ctrl and Alt forms).
// Returns how many times Alt+Enter asked for the fullscreen toggle; that key
// never reaches the game.
int translateEvents(std::span<const SDL_Event> events, std::vector<HostEvent>& out);

// Whether the batch ends with a press of a key that types text in the form
// pressed, with its text not yet come: an input method sends a key's text by
// another road than the key, a moment later.
bool awaitsText(std::span<const SDL_Event> events);
// Whether the batch holds a key press or a text.
bool hasKeyOrText(std::span<const SDL_Event> events);

}  // namespace guyworld
