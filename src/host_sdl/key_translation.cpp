#include "host_sdl/key_translation.h"

#include <string>

namespace guyworld {
namespace {

// A key's result in one of its forms: an ordinary character (1..255), an
// extended key (EXT + scan code), nothing, or whatever text the press types.
constexpr int NONE = 0;
constexpr int EXT = 0x100;
constexpr int FROM_TEXT = -1;

struct KeyForms {
  int plain = NONE;
  int shift = NONE;
  int ctrl = NONE;
  int alt = NONE;
};

// Keys that type no text: Escape, Backspace, Tab, Enter, the function keys
// and the navigation block, by the BIOS table of their four forms.
bool fixedForms(SDL_Scancode code, KeyForms& forms) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    const int n = code - SDL_SCANCODE_F1;
    forms = {EXT + 59 + n, EXT + 84 + n, EXT + 94 + n, EXT + 104 + n};
    return true;
  }
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
      forms = {27, 27, 27, EXT + 1};
      return true;
    case SDL_SCANCODE_BACKSPACE:
      forms = {8, 8, 127, EXT + 14};
      return true;
    case SDL_SCANCODE_TAB:
      forms = {9, EXT + 15, EXT + 148, EXT + 165};
      return true;
    case SDL_SCANCODE_RETURN:
      forms = {13, 13, 10, EXT + 28};
      return true;
    case SDL_SCANCODE_KP_ENTER:
      forms = {13, 13, 10, EXT + 166};
      return true;
    case SDL_SCANCODE_F11:
      forms = {EXT + 133, EXT + 135, EXT + 137, EXT + 139};
      return true;
    case SDL_SCANCODE_F12:
      forms = {EXT + 134, EXT + 136, EXT + 138, EXT + 140};
      return true;
    case SDL_SCANCODE_HOME:
      forms = {EXT + 71, EXT + 71, EXT + 119, EXT + 151};
      return true;
    case SDL_SCANCODE_UP:
      forms = {EXT + 72, EXT + 72, EXT + 141, EXT + 152};
      return true;
    case SDL_SCANCODE_PAGEUP:
      forms = {EXT + 73, EXT + 73, EXT + 132, EXT + 153};
      return true;
    case SDL_SCANCODE_LEFT:
      forms = {EXT + 75, EXT + 75, EXT + 115, EXT + 155};
      return true;
    case SDL_SCANCODE_RIGHT:
      forms = {EXT + 77, EXT + 77, EXT + 116, EXT + 157};
      return true;
    case SDL_SCANCODE_END:
      forms = {EXT + 79, EXT + 79, EXT + 117, EXT + 159};
      return true;
    case SDL_SCANCODE_DOWN:
      forms = {EXT + 80, EXT + 80, EXT + 145, EXT + 160};
      return true;
    case SDL_SCANCODE_PAGEDOWN:
      forms = {EXT + 81, EXT + 81, EXT + 118, EXT + 161};
      return true;
    case SDL_SCANCODE_INSERT:
      forms = {EXT + 82, EXT + 82, EXT + 146, EXT + 162};
      return true;
    case SDL_SCANCODE_DELETE:
      forms = {EXT + 83, EXT + 83, EXT + 147, EXT + 163};
      return true;
    default:
      return false;
  }
}

// The keypad's digit keys stand for the navigation block when they type no
// text (Num Lock off); the middle key then gives only its Ctrl form.
SDL_Scancode keypadNavigation(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return SDL_SCANCODE_HOME;
    case SDL_SCANCODE_KP_8:
      return SDL_SCANCODE_UP;
    case SDL_SCANCODE_KP_9:
      return SDL_SCANCODE_PAGEUP;
    case SDL_SCANCODE_KP_4:
      return SDL_SCANCODE_LEFT;
    case SDL_SCANCODE_KP_6:
      return SDL_SCANCODE_RIGHT;
    case SDL_SCANCODE_KP_1:
      return SDL_SCANCODE_END;
    case SDL_SCANCODE_KP_2:
      return SDL_SCANCODE_DOWN;
    case SDL_SCANCODE_KP_3:
      return SDL_SCANCODE_PAGEDOWN;
    case SDL_SCANCODE_KP_0:
      return SDL_SCANCODE_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
      return SDL_SCANCODE_DELETE;
    default:
      return SDL_SCANCODE_UNKNOWN;
  }
}

// The keypad's operator keys type their text; only Ctrl and Alt give
// extended keys.
bool keypadOperatorForms(SDL_Scancode code, KeyForms& forms) {
  switch (code) {
    case SDL_SCANCODE_KP_DIVIDE:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 149, EXT + 164};
      return true;
    case SDL_SCANCODE_KP_MULTIPLY:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 150, EXT + 55};
      return true;
    case SDL_SCANCODE_KP_MINUS:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 142, EXT + 74};
      return true;
    case SDL_SCANCODE_KP_PLUS:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 144, EXT + 78};
      return true;
    default:
      return false;
  }
}

// The PC scan code of a key of the main block, by its position (SDL scan codes
// name positions on a US keyboard); 0 for other keys.
int pcScanCode(SDL_Scancode code) {
  // A to Z in SDL's (alphabetical) order.
  static constexpr int LETTERS[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return LETTERS[code - SDL_SCANCODE_A];
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 2 + (code - SDL_SCANCODE_1);
  switch (code) {
    case SDL_SCANCODE_MINUS:
      return 12;
    case SDL_SCANCODE_EQUALS:
      return 13;
    case SDL_SCANCODE_LEFTBRACKET:
      return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 27;
    case SDL_SCANCODE_SEMICOLON:
      return 39;
    case SDL_SCANCODE_APOSTROPHE:
      return 40;
    case SDL_SCANCODE_GRAVE:
      return 41;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      return 43;
    case SDL_SCANCODE_COMMA:
      return 51;
    case SDL_SCANCODE_PERIOD:
      return 52;
    case SDL_SCANCODE_SLASH:
      return 53;
    case SDL_SCANCODE_SPACE:
      return 57;
    default:
      return 0;
  }
}

// Keys that type characters: the text gives the plain and Shift forms; Ctrl
// with a letter gives 1..26 (the letter as the layout has it), Alt gives the
// key's extended code.
void characterForms(const SDL_Keysym& keysym, KeyForms& forms) {
  const int scan = pcScanCode(keysym.scancode);
  if (scan == 0) return;
  forms = {FROM_TEXT, FROM_TEXT, NONE, EXT + scan};
  if (keysym.sym >= 'a' && keysym.sym <= 'z') {
    forms.ctrl = keysym.sym - 'a' + 1;
  } else if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z &&
             keysym.sym >= 0x80) {
    // A layout without Latin letters: the key's place names the letter.
    forms.ctrl = keysym.scancode - SDL_SCANCODE_A + 1;
  }
  switch (keysym.scancode) {
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_4:
    case SDL_SCANCODE_5:
    case SDL_SCANCODE_6:
    case SDL_SCANCODE_7:
    case SDL_SCANCODE_8:
    case SDL_SCANCODE_9:
    case SDL_SCANCODE_0:
      forms.alt = EXT + 120 + (keysym.scancode - SDL_SCANCODE_1);
      break;
    case SDL_SCANCODE_MINUS:
      forms.alt = EXT + 130;
      break;
    case SDL_SCANCODE_EQUALS:
      forms.alt = EXT + 131;
      break;
    case SDL_SCANCODE_SPACE:
      forms.ctrl = ' ';
      forms.alt = ' ';
      break;
    default:
      break;
  }
  if (forms.ctrl == NONE) {
    switch (keysym.scancode) {
      case SDL_SCANCODE_LEFTBRACKET:
        forms.ctrl = 27;
        break;
      case SDL_SCANCODE_BACKSLASH:
        forms.ctrl = 28;
        break;
      case SDL_SCANCODE_RIGHTBRACKET:
        forms.ctrl = 29;
        break;
      case SDL_SCANCODE_6:
        forms.ctrl = 30;
        break;
      case SDL_SCANCODE_MINUS:
        forms.ctrl = 31;
        break;
      case SDL_SCANCODE_2:
        forms.ctrl = EXT + 3;
        break;
      default:
        break;
    }
  }
}

std::string keyString(int code) {
  if (code >= EXT) return std::string(1, '\0') + static_cast<char>(code - EXT);
  return std::string(1, static_cast<char>(code));
}

void pushKey(int code, std::vector<HostEvent>& out) {
  if (code > NONE) out.push_back({HostEventKind::Key, keyString(code)});
}

// Each ASCII character of a text is one key; characters outside ASCII (any
// byte of a multi-byte sequence) give none.
void pushText(const char* text, std::vector<HostEvent>& out) {
  for (const char* c = text; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= ' ' && byte < 0x7f) out.push_back({HostEventKind::Key, std::string(1, *c)});
  }
}

bool isModifierKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_MODE:
      return true;
    default:
      return false;
  }
}

// A key-down and, when the next event is its text, that text. Returns whether
// it was Alt+Enter.
bool translateKeyDown(const SDL_KeyboardEvent& key, const SDL_TextInputEvent* text,
                      std::vector<HostEvent>& out) {
  const SDL_Keysym& keysym = key.keysym;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  // The right Alt is AltGr on many layouts: it types characters, so only the
  // left Alt makes the Alt forms of character keys.
  const bool leftAlt = (keysym.mod & KMOD_LALT) != 0;
  const bool anyAlt = (keysym.mod & KMOD_ALT) != 0;
  const SDL_Scancode code = keysym.scancode;

  if (isModifierKey(code)) {
    if (!key.repeat) out.push_back({HostEventKind::Modifier, {}});
    return false;
  }
  if (code == SDL_SCANCODE_PAUSE) {
    if (!key.repeat) out.push_back({ctrl ? HostEventKind::Break : HostEventKind::Pause, {}});
    return false;
  }
  if (code == SDL_SCANCODE_NUMLOCKCLEAR && ctrl) {
    if (!key.repeat) out.push_back({HostEventKind::Pause, {}});
    return false;
  }
  if (code == SDL_SCANCODE_CAPSLOCK || code == SDL_SCANCODE_NUMLOCKCLEAR ||
      code == SDL_SCANCODE_SCROLLLOCK) {
    if (!key.repeat) out.push_back({HostEventKind::LockKey, {}});
    return false;
  }
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && anyAlt) {
    return !key.repeat;
  }

  KeyForms forms{FROM_TEXT, FROM_TEXT, NONE, NONE};
  bool altForm = leftAlt;
  const SDL_Scancode navigation = keypadNavigation(code);
  if (navigation != SDL_SCANCODE_UNKNOWN) {
    // With Ctrl or Alt the keypad always means the navigation keys; else a
    // typed digit or point wins.
    if (text && !ctrl && !anyAlt) {
      pushText(text->text, out);
      return false;
    }
    fixedForms(navigation, forms);
    altForm = anyAlt;
  } else if (code == SDL_SCANCODE_KP_5) {
    forms.ctrl = EXT + 143;
  } else if (fixedForms(code, forms) || keypadOperatorForms(code, forms)) {
    altForm = anyAlt;
  } else {
    characterForms(keysym, forms);
  }

  int chosen = shift ? forms.shift : forms.plain;
  if (altForm) {
    chosen = forms.alt;
  } else if (ctrl) {
    chosen = forms.ctrl;
  }
  if (chosen == FROM_TEXT) {
    // Text typed with Ctrl or the left Alt held is not a character of its own.
    if (text && !ctrl && !leftAlt) pushText(text->text, out);
    return false;
  }
  pushKey(chosen, out);
  return false;
}

}  // namespace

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
          ++i;
        }
        if (translateKeyDown(event.key, text, out)) ++toggles;
        break;
      }
      case SDL_TEXTINPUT:
        // Text without a key-down of its own, as from an input method.
        pushText(event.text.text, out);
        break;
      default:
        break;
    }
  }
  return toggles;
}

}  // namespace guyworld
