// A page's key-down events turned into the Screen's host events by the key
// rules every host shares: the place comes from KeyboardEvent.code, the
// layout's character and the typed text from KeyboardEvent.key.
#pragma once

#include <string_view>
#include <vector>

#include "display/host.h"

namespace guyworld {

// The modifier bits the page sends with each key-down.
enum DomKeyFlags : int {
  DOM_SHIFT = 1,
  DOM_CTRL = 2,
  DOM_LEFT_ALT = 4,  // the left Alt key is held
  DOM_ALT = 8,       // KeyboardEvent.altKey
  DOM_REPEAT = 16,
};

void translateDomKey(std::string_view code, std::string_view key, int flags,
                     std::vector<HostEvent>& out);

}  // namespace guyworld
