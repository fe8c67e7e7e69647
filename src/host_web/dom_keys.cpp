#include "host_web/dom_keys.h"

#include "keys/key_press.h"

namespace guyworld {
namespace {

// The one character a key value names, or 0 when it names a key ("Enter",
// "Dead") or is more than one character.
char32_t singleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  const auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xf0) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xe0) {
    length = 3;
    value = lead & 0x0f;
  } else if (lead >= 0xc0) {
    length = 2;
    value = lead & 0x1f;
  } else if (lead >= 0x80) {
    return 0;
  }
  if (key.size() != length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    value = (value << 6) | (static_cast<unsigned char>(key[i]) & 0x3f);
  return value;
}

}  // namespace

void translateDomKey(std::string_view code, std::string_view key, int flags,
                     std::vector<HostEvent>& out) {
  KeyPress press;
  press.key = physicalKeyNamed(code);
  const char32_t character = singleCharacter(key);
  // The Shift form of a letter names the same letter; Ctrl follows the letter.
  press.layoutCharacter = (character >= U'A' && character <= U'Z') ? character + 32 : character;
  press.shift = (flags & DOM_SHIFT) != 0;
  press.ctrl = (flags & DOM_CTRL) != 0;
  press.leftAlt = (flags & DOM_LEFT_ALT) != 0;
  press.anyAlt = (flags & DOM_ALT) != 0 || press.leftAlt;
  press.repeat = (flags & DOM_REPEAT) != 0;
  press.typesText = character != 0;
  if (press.typesText) press.text = key;
  // The Alt+Enter toggle is the window host's; a page has its own fullscreen key.
  translateKeyPress(press, out);
}

}  // namespace guyworld
