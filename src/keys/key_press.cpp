#include "keys/key_press.h"

#include <string>

namespace guyworld {
namespace {

int stepsFrom(PhysicalKey first, PhysicalKey key) {
  return static_cast<int>(key) - static_cast<int>(first);
}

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
bool fixedForms(PhysicalKey code, KeyForms& forms) {
  if (code >= PhysicalKey::F1 && code <= PhysicalKey::F10) {
    const int n = stepsFrom(PhysicalKey::F1, code);
    forms = {EXT + 59 + n, EXT + 84 + n, EXT + 94 + n, EXT + 104 + n};
    return true;
  }
  switch (code) {
    case PhysicalKey::Escape:
      forms = {27, 27, 27, EXT + 1};
      return true;
    case PhysicalKey::Backspace:
      forms = {8, 8, 127, EXT + 14};
      return true;
    case PhysicalKey::Tab:
      forms = {9, EXT + 15, EXT + 148, EXT + 165};
      return true;
    case PhysicalKey::Enter:
      forms = {13, 13, 10, EXT + 28};
      return true;
    case PhysicalKey::NumpadEnter:
      forms = {13, 13, 10, EXT + 166};
      return true;
    case PhysicalKey::F11:
      forms = {EXT + 133, EXT + 135, EXT + 137, EXT + 139};
      return true;
    case PhysicalKey::F12:
      forms = {EXT + 134, EXT + 136, EXT + 138, EXT + 140};
      return true;
    case PhysicalKey::Home:
      forms = {EXT + 71, EXT + 71, EXT + 119, EXT + 151};
      return true;
    case PhysicalKey::ArrowUp:
      forms = {EXT + 72, EXT + 72, EXT + 141, EXT + 152};
      return true;
    case PhysicalKey::PageUp:
      forms = {EXT + 73, EXT + 73, EXT + 132, EXT + 153};
      return true;
    case PhysicalKey::ArrowLeft:
      forms = {EXT + 75, EXT + 75, EXT + 115, EXT + 155};
      return true;
    case PhysicalKey::ArrowRight:
      forms = {EXT + 77, EXT + 77, EXT + 116, EXT + 157};
      return true;
    case PhysicalKey::End:
      forms = {EXT + 79, EXT + 79, EXT + 117, EXT + 159};
      return true;
    case PhysicalKey::ArrowDown:
      forms = {EXT + 80, EXT + 80, EXT + 145, EXT + 160};
      return true;
    case PhysicalKey::PageDown:
      forms = {EXT + 81, EXT + 81, EXT + 118, EXT + 161};
      return true;
    case PhysicalKey::Insert:
      forms = {EXT + 82, EXT + 82, EXT + 146, EXT + 162};
      return true;
    case PhysicalKey::Delete:
      forms = {EXT + 83, EXT + 83, EXT + 147, EXT + 163};
      return true;
    default:
      return false;
  }
}

// The keypad's digit keys stand for the navigation block when they type no
// text (Num Lock off); the middle key then gives only its Ctrl form.
PhysicalKey keypadNavigation(PhysicalKey code) {
  switch (code) {
    case PhysicalKey::Numpad7:
      return PhysicalKey::Home;
    case PhysicalKey::Numpad8:
      return PhysicalKey::ArrowUp;
    case PhysicalKey::Numpad9:
      return PhysicalKey::PageUp;
    case PhysicalKey::Numpad4:
      return PhysicalKey::ArrowLeft;
    case PhysicalKey::Numpad6:
      return PhysicalKey::ArrowRight;
    case PhysicalKey::Numpad1:
      return PhysicalKey::End;
    case PhysicalKey::Numpad2:
      return PhysicalKey::ArrowDown;
    case PhysicalKey::Numpad3:
      return PhysicalKey::PageDown;
    case PhysicalKey::Numpad0:
      return PhysicalKey::Insert;
    case PhysicalKey::NumpadDecimal:
      return PhysicalKey::Delete;
    default:
      return PhysicalKey::Unknown;
  }
}

// The keypad's operator keys type their text; only Ctrl and Alt give
// extended keys.
bool keypadOperatorForms(PhysicalKey code, KeyForms& forms) {
  switch (code) {
    case PhysicalKey::NumpadDivide:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 149, EXT + 164};
      return true;
    case PhysicalKey::NumpadMultiply:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 150, EXT + 55};
      return true;
    case PhysicalKey::NumpadSubtract:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 142, EXT + 74};
      return true;
    case PhysicalKey::NumpadAdd:
      forms = {FROM_TEXT, FROM_TEXT, EXT + 144, EXT + 78};
      return true;
    default:
      return false;
  }
}

// The PC scan code of a key of the main block, by its place (named as on a US
// keyboard); 0 for other keys.
int pcScanCode(PhysicalKey code) {
  // A to Z in alphabetical order.
  static constexpr int LETTERS[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (code >= PhysicalKey::KeyA && code <= PhysicalKey::KeyZ)
    return LETTERS[stepsFrom(PhysicalKey::KeyA, code)];
  if (code >= PhysicalKey::Digit1 && code <= PhysicalKey::Digit0)
    return 2 + stepsFrom(PhysicalKey::Digit1, code);
  switch (code) {
    case PhysicalKey::Minus:
      return 12;
    case PhysicalKey::Equal:
      return 13;
    case PhysicalKey::BracketLeft:
      return 26;
    case PhysicalKey::BracketRight:
      return 27;
    case PhysicalKey::Semicolon:
      return 39;
    case PhysicalKey::Quote:
      return 40;
    case PhysicalKey::Backquote:
      return 41;
    case PhysicalKey::Backslash:
    case PhysicalKey::IntlHash:
      return 43;
    case PhysicalKey::Comma:
      return 51;
    case PhysicalKey::Period:
      return 52;
    case PhysicalKey::Slash:
      return 53;
    case PhysicalKey::Space:
      return 57;
    default:
      return 0;
  }
}

// Keys that type characters: the text gives the plain and Shift forms; Ctrl
// with a letter gives 1..26 (the letter as the layout has it), Alt gives the
// key's extended code.
void characterForms(const KeyPress& press, KeyForms& forms) {
  const PhysicalKey code = press.key;
  const int scan = pcScanCode(code);
  if (scan == 0) return;
  forms = {FROM_TEXT, FROM_TEXT, NONE, EXT + scan};
  const char32_t letter = press.layoutCharacter;
  if (letter >= U'a' && letter <= U'z') {
    forms.ctrl = static_cast<int>(letter - U'a') + 1;
  } else if (code >= PhysicalKey::KeyA && code <= PhysicalKey::KeyZ && letter >= 0x80) {
    // A layout without Latin letters: the key's place names the letter.
    forms.ctrl = stepsFrom(PhysicalKey::KeyA, code) + 1;
  }
  switch (code) {
    case PhysicalKey::Digit1:
    case PhysicalKey::Digit2:
    case PhysicalKey::Digit3:
    case PhysicalKey::Digit4:
    case PhysicalKey::Digit5:
    case PhysicalKey::Digit6:
    case PhysicalKey::Digit7:
    case PhysicalKey::Digit8:
    case PhysicalKey::Digit9:
    case PhysicalKey::Digit0:
      forms.alt = EXT + 120 + stepsFrom(PhysicalKey::Digit1, code);
      break;
    case PhysicalKey::Minus:
      forms.alt = EXT + 130;
      break;
    case PhysicalKey::Equal:
      forms.alt = EXT + 131;
      break;
    case PhysicalKey::Space:
      forms.ctrl = ' ';
      forms.alt = ' ';
      break;
    default:
      break;
  }
  if (forms.ctrl == NONE) {
    switch (code) {
      case PhysicalKey::BracketLeft:
        forms.ctrl = 27;
        break;
      case PhysicalKey::Backslash:
        forms.ctrl = 28;
        break;
      case PhysicalKey::BracketRight:
        forms.ctrl = 29;
        break;
      case PhysicalKey::Digit6:
        forms.ctrl = 30;
        break;
      case PhysicalKey::Minus:
        forms.ctrl = 31;
        break;
      case PhysicalKey::Digit2:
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

bool isModifierKey(PhysicalKey code) {
  switch (code) {
    case PhysicalKey::ShiftLeft:
    case PhysicalKey::ShiftRight:
    case PhysicalKey::ControlLeft:
    case PhysicalKey::ControlRight:
    case PhysicalKey::AltLeft:
    case PhysicalKey::AltRight:
    case PhysicalKey::AltGraph:
      return true;
    default:
      return false;
  }
}

// The form a press of a key that is no modifier, lock or request gives:
// an ordinary or extended key, NONE, or FROM_TEXT.
int chosenForm(const KeyPress& press) {
  const PhysicalKey code = press.key;
  KeyForms forms{FROM_TEXT, FROM_TEXT, NONE, NONE};
  bool altForm = press.leftAlt;
  const PhysicalKey navigation = keypadNavigation(code);
  if (navigation != PhysicalKey::Unknown) {
    fixedForms(navigation, forms);
    altForm = press.anyAlt;
  } else if (code == PhysicalKey::Numpad5) {
    forms.ctrl = EXT + 143;
  } else if (fixedForms(code, forms) || keypadOperatorForms(code, forms)) {
    altForm = press.anyAlt;
  } else {
    characterForms(press, forms);
  }
  int chosen = press.shift ? forms.shift : forms.plain;
  if (altForm) {
    chosen = forms.alt;
  } else if (press.ctrl) {
    chosen = forms.ctrl;
  }
  return chosen;
}

bool isLockOrRequest(const KeyPress& press) {
  const PhysicalKey code = press.key;
  return code == PhysicalKey::Pause || code == PhysicalKey::NumLock ||
         code == PhysicalKey::CapsLock || code == PhysicalKey::ScrollLock ||
         ((code == PhysicalKey::Enter || code == PhysicalKey::NumpadEnter) && press.anyAlt);
}

}  // namespace

bool takesText(const KeyPress& press) {
  if (isModifierKey(press.key) || isLockOrRequest(press)) return false;
  if (press.ctrl || press.leftAlt) return false;
  if (keypadNavigation(press.key) != PhysicalKey::Unknown) return !press.anyAlt;
  return chosenForm(press) == FROM_TEXT;
}

bool translateKeyPress(const KeyPress& press, std::vector<HostEvent>& out) {
  const bool ctrl = press.ctrl;
  const bool leftAlt = press.leftAlt;
  const bool anyAlt = press.anyAlt;
  const PhysicalKey code = press.key;

  if (isModifierKey(code)) {
    if (!press.repeat) out.push_back({HostEventKind::Modifier, {}});
    return false;
  }
  if (code == PhysicalKey::Pause) {
    if (!press.repeat) out.push_back({ctrl ? HostEventKind::Break : HostEventKind::Pause, {}});
    return false;
  }
  if (code == PhysicalKey::NumLock && ctrl) {
    if (!press.repeat) out.push_back({HostEventKind::Pause, {}});
    return false;
  }
  if (code == PhysicalKey::CapsLock || code == PhysicalKey::NumLock ||
      code == PhysicalKey::ScrollLock) {
    if (!press.repeat) out.push_back({HostEventKind::LockKey, {}});
    return false;
  }
  if ((code == PhysicalKey::Enter || code == PhysicalKey::NumpadEnter) && anyAlt) {
    return !press.repeat;
  }

  if (keypadNavigation(code) != PhysicalKey::Unknown && press.typesText && !ctrl && !anyAlt) {
    // With Ctrl or Alt the keypad always means the navigation keys; else a
    // typed digit or point wins.
    translateText(press.text, out);
    return false;
  }
  const int chosen = chosenForm(press);
  if (chosen == FROM_TEXT) {
    // Text typed with Ctrl or the left Alt held is not a character of its own.
    if (press.typesText && !ctrl && !leftAlt) translateText(press.text, out);
    return false;
  }
  pushKey(chosen, out);
  return false;
}

void translateText(std::string_view text, std::vector<HostEvent>& out) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7f) out.push_back({HostEventKind::Key, std::string(1, c)});
  }
}

}  // namespace guyworld
