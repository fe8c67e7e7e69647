/*
 * Turns a batch of SDL events into host events by looking one event ahead: a key-down and the text
 * right after it are merged into one KeyPress and judged by the shared key rules. The two query
 * functions only inspect a batch, and awaitsText uses the same one-event pairing, so a caller can
 * tell when the last press is still without its text.
 */
#include "host_sdl/key_translation.h"

#include "keys/key_press.h"

namespace guyworld {
namespace {

// SDL's scan codes are the USB keyboard usages the physical keys are numbered by.
static_assert(SDL_SCANCODE_A == static_cast<int>(PhysicalKey::KeyA));
static_assert(SDL_SCANCODE_0 == static_cast<int>(PhysicalKey::Digit0));
static_assert(SDL_SCANCODE_KP_PERIOD == static_cast<int>(PhysicalKey::NumpadDecimal));
static_assert(SDL_SCANCODE_RGUI == static_cast<int>(PhysicalKey::MetaRight));
static_assert(SDL_SCANCODE_MODE == static_cast<int>(PhysicalKey::AltGraph));

KeyPress pressOf(const SDL_KeyboardEvent& key, const SDL_TextInputEvent* text) {
  const SDL_Keysym& keysym = key.keysym;
  KeyPress press;
  // A plain cast is enough because both enumerations share their numbering, as the assertions
  // above spot-check.
  press.key = static_cast<PhysicalKey>(keysym.scancode);
  press.layoutCharacter = static_cast<char32_t>(keysym.sym);
  press.shift = (keysym.mod & KMOD_SHIFT) != 0;
  press.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  press.leftAlt = (keysym.mod & KMOD_LALT) != 0;
  press.anyAlt = (keysym.mod & KMOD_ALT) != 0;
  press.repeat = key.repeat != 0;
  // Without a text, typesText and text keep the values a new KeyPress has.
  if (text) {
    press.typesText = true;
    press.text = text->text;
  }
  return press;
}

// Whether a press still owes the game its text when that has not come. The
// keypad's digit keys type text only with Num Lock on.
bool owesText(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  // SDL numbers the keypad digits 1 to 9 and then 0, so this one range holds all ten.
  const bool keypadDigit =
      (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) || code == SDL_SCANCODE_KP_PERIOD;
  if (keypadDigit && (key.keysym.mod & KMOD_NUM) == 0) return false;
  return takesText(pressOf(key, nullptr));
}

}  // namespace

bool awaitsText(std::span<const SDL_Event> events) {
  bool owed = false;
  // The last press or text decides: for press A, press B, text, A may set owed but B clears it,
  // having its text right behind it.
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].type == SDL_TEXTINPUT) owed = false;
    if (events[i].type != SDL_KEYDOWN) continue;
    const bool textFollows = i + 1 < events.size() && events[i + 1].type == SDL_TEXTINPUT;
    owed = !textFollows && owesText(events[i].key);
  }
  return owed;
}

bool hasKeyOrText(std::span<const SDL_Event> events) {
  for (const SDL_Event& event : events) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return true;
  }
  return false;
}

int translateEvents(std::span<const SDL_Event> events, std::vector<HostEvent>& out) {
  int toggles = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& event = events[i];
    switch (event.type) {
      case SDL_QUIT:
        out.push_back({HostEventKind::Close, {}});
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back({HostEventKind::Close, {}});
        break;
      case SDL_KEYDOWN: {
        const SDL_TextInputEvent* text = nullptr;
        if (i + 1 < events.size() && events[i + 1].type == SDL_TEXTINPUT) {
          text = &events[i + 1].text;
          // Skips the text just paired, which would otherwise be translated a second time as text
          // of its own.
          ++i;
        }
        if (translateKeyPress(pressOf(event.key, text), out)) ++toggles;
        break;
      }
      case SDL_TEXTINPUT:
        // Text without a key-down of its own, as from an input method.
        translateText(event.text.text, out);
        break;
      default:
        break;
    }
  }
  return toggles;
}

}  // namespace guyworld
