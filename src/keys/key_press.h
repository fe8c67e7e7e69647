// One key press turned into the Screen's host events, with keys spelled as
// the PC keyboard BIOS spells them: the rules and the table every host uses.
#pragma once

#include <string_view>
#include <vector>

#include "display/host.h"
#include "keys/physical_key.h"

namespace guyworld {

struct KeyPress {
  PhysicalKey key = PhysicalKey::Unknown;
  // The character the layout puts on the key, unshifted where the host knows
  // it ('a' for the A key on most layouts, a non-Latin letter elsewhere); 0
  // when unknown. Ctrl with a letter follows it.
  char32_t layoutCharacter = 0;
  bool shift = false;
  bool ctrl = false;
  bool leftAlt = false;  // the right Alt is AltGr on many layouts
  bool anyAlt = false;
  bool repeat = false;
  // The text the press types (UTF-8), if it types any.
  bool typesText = false;
  std::string_view text;
};

// Appends the events of one press. Returns true for Alt+Enter, which asks
// for the fullscreen toggle and never reaches the game.
bool translateKeyPress(const KeyPress& press, std::vector<HostEvent>& out);

// Whether the press's key string, in the form pressed, comes from the text
// it types: a host that has the press without its text still owes the game
// that text (an input method sends it a moment later, by another road).
bool takesText(const KeyPress& press);

// Text without a key press of its own, as from an input method: each ASCII
// character is one key; characters outside ASCII give none.
void translateText(std::string_view text, std::vector<HostEvent>& out);

}  // namespace guyworld
