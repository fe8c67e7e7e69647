/*
 * Turns a key's textual name into its PhysicalKey. A lookup goes through a table of single names
 * first, then through the numbered runs, where the key is worked out as a distance from the first
 * key of its run. Names must match exactly, upper and lower case included, and a name found in
 * neither place gives Unknown. Nothing is stored between calls.
 */
#include "keys/physical_key.h"

#include <array>
#include <utility>

namespace guyworld {
namespace {

// One row of the table below. The array's size has to grow with its rows: a size larger than the
// list would leave rows with an empty name, which an empty code would then match.
struct NamedKey {
  std::string_view name;
  PhysicalKey key;
};

// The keys whose names are not one of the numbered runs below.
constexpr std::array<NamedKey, 47> NAMED_KEYS = {{
    {"Enter", PhysicalKey::Enter},
    {"Escape", PhysicalKey::Escape},
    {"Backspace", PhysicalKey::Backspace},
    {"Tab", PhysicalKey::Tab},
    {"Space", PhysicalKey::Space},
    {"Minus", PhysicalKey::Minus},
    {"Equal", PhysicalKey::Equal},
    {"BracketLeft", PhysicalKey::BracketLeft},
    {"BracketRight", PhysicalKey::BracketRight},
    {"Backslash", PhysicalKey::Backslash},
    {"IntlHash", PhysicalKey::IntlHash},
    {"Semicolon", PhysicalKey::Semicolon},
    {"Quote", PhysicalKey::Quote},
    {"Backquote", PhysicalKey::Backquote},
    {"Comma", PhysicalKey::Comma},
    {"Period", PhysicalKey::Period},
    {"Slash", PhysicalKey::Slash},
    {"CapsLock", PhysicalKey::CapsLock},
    {"PrintScreen", PhysicalKey::PrintScreen},
    {"ScrollLock", PhysicalKey::ScrollLock},
    {"Pause", PhysicalKey::Pause},
    {"Insert", PhysicalKey::Insert},
    {"Home", PhysicalKey::Home},
    {"PageUp", PhysicalKey::PageUp},
    {"Delete", PhysicalKey::Delete},
    {"End", PhysicalKey::End},
    {"PageDown", PhysicalKey::PageDown},
    {"ArrowRight", PhysicalKey::ArrowRight},
    {"ArrowLeft", PhysicalKey::ArrowLeft},
    {"ArrowDown", PhysicalKey::ArrowDown},
    {"ArrowUp", PhysicalKey::ArrowUp},
    {"NumLock", PhysicalKey::NumLock},
    {"NumpadDivide", PhysicalKey::NumpadDivide},
    {"NumpadMultiply", PhysicalKey::NumpadMultiply},
    {"NumpadSubtract", PhysicalKey::NumpadSubtract},
    {"NumpadAdd", PhysicalKey::NumpadAdd},
    {"NumpadEnter", PhysicalKey::NumpadEnter},
    {"NumpadDecimal", PhysicalKey::NumpadDecimal},
    {"IntlBackslash", PhysicalKey::IntlBackslash},
    {"ControlLeft", PhysicalKey::ControlLeft},
    {"ShiftLeft", PhysicalKey::ShiftLeft},
    {"AltLeft", PhysicalKey::AltLeft},
    {"MetaLeft", PhysicalKey::MetaLeft},
    {"ControlRight", PhysicalKey::ControlRight},
    {"ShiftRight", PhysicalKey::ShiftRight},
    {"AltRight", PhysicalKey::AltRight},
    {"MetaRight", PhysicalKey::MetaRight},
}};

// "KeyA".."KeyZ", "Digit0".."Digit9", "Numpad0".."Numpad9", "F1".."F12".
PhysicalKey numberedKey(std::string_view code) {
  // Gives what follows the prefix, or an empty view when the prefix is absent; the size tests
  // below turn down both cases, so "Key" alone names nothing.
  auto rest = [&](std::string_view prefix) -> std::string_view {
    return code.starts_with(prefix) ? code.substr(prefix.size()) : std::string_view{};
  };
  if (auto letter = rest("Key"); letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
    return physicalKeyAfter(PhysicalKey::KeyA, letter[0] - 'A');
  }
  // Zero is picked out by name because the distance is counted from '1': "Digit7" is 6 steps after
  // Digit1, while '0' would give -1.
  if (auto digit = rest("Digit"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') {
    return digit[0] == '0' ? PhysicalKey::Digit0
                           : physicalKeyAfter(PhysicalKey::Digit1, digit[0] - '1');
  }
  if (auto digit = rest("Numpad"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') {
    return digit[0] == '0' ? PhysicalKey::Numpad0
                           : physicalKeyAfter(PhysicalKey::Numpad1, digit[0] - '1');
  }
  // At most two digits are read, so n stays below 100. "F12" gives 1, then 1 * 10 + 2 = 12, which
  // is 11 steps after F1; "F0" and "F13" fall through to Unknown.
  if (auto number = rest("F"); !number.empty() && number.size() <= 2) {
    int n = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return PhysicalKey::Unknown;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return physicalKeyAfter(PhysicalKey::F1, n - 1);
  }
  return PhysicalKey::Unknown;
}

}  // namespace

PhysicalKey physicalKeyNamed(std::string_view code) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.name == code) return named.key;
  }
  return numberedKey(code);
}

}  // namespace guyworld
