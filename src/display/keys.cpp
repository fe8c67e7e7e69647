/*
 * Turns key strings into readable names and back. A key string is one character, or a zero byte
 * and a scan code for an extended key. Both directions look in NAMED_KEYS before they work a name
 * or code out by rule, so a table entry wins wherever the two overlap.
 */
#include "display/keys.h"

#include <charconv>

namespace guyworld {
namespace {

struct NamedKey {
  const char* name;
  bool extended;
  int code;  // the character, or the scan code of an extended key
};

constexpr NamedKey NAMED_KEYS[] = {
    {"Space", false, 32},
    {"Enter", false, keys::ENTER_CHARACTER},
    {"Escape", false, keys::ESCAPE_CHARACTER},
    {"Backspace", false, keys::BACKSPACE_CHARACTER},
    {"Tab", false, keys::TAB_CHARACTER},
    {"Ctrl+Enter", false, 10},
    {"Ctrl+Backspace", false, 127},
    {"Up", true, keys::UP_SCAN},
    {"Down", true, keys::DOWN_SCAN},
    {"Left", true, keys::LEFT_SCAN},
    {"Right", true, keys::RIGHT_SCAN},
    {"Home", true, keys::HOME_SCAN},
    {"End", true, keys::END_SCAN},
    {"PageUp", true, 73},
    {"PageDown", true, 81},
    {"Insert", true, keys::INSERT_SCAN},
    {"Delete", true, keys::DELETE_SCAN},
    {"F11", true, 133},
    {"F12", true, 134},
    {"Shift+Tab", true, 15},
    {"Ctrl+Left", true, keys::CTRL_LEFT_SCAN},
    {"Ctrl+Right", true, keys::CTRL_RIGHT_SCAN},
    {"Ctrl+End", true, keys::CTRL_END_SCAN},
    {"Ctrl+PageDown", true, 118},
    {"Ctrl+Home", true, 119},
    {"Ctrl+PageUp", true, 132},
    {"Ctrl+Up", true, 141},
    {"Ctrl+Down", true, 145},
    {"Ctrl+Insert", true, 146},
    {"Ctrl+Delete", true, 147},
};
constexpr int F1_SCAN_CODE = keys::F1_SCAN;
constexpr int FUNCTION_KEYS = 10;  // F1 to F10 have consecutive scan codes

std::string keyOf(bool extended, int code) {
  std::string key;
  // Appended as a character, since a string literal holding only a zero would add nothing.
  if (extended) key += '\0';
  key += static_cast<char>(code);
  return key;
}

std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first non-digit, so the end check is what refuses "F1x". A minus sign
  // does parse, hence the lower bound below.
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
    return std::nullopt;
  }
  if (value < 0 || value > 255) return std::nullopt;
  return value;
}

}  // namespace

std::string keyName(const std::string& key) {
  const bool extended = key.size() == 2 && key[0] == '\0';
  if (!extended && key.size() != 1) return "?";
  // Through unsigned char, so a byte of 200 gives "Char 200" and not a negative number.
  const int code = static_cast<unsigned char>(key.back());
  // Code 10 is found here as "Ctrl+Enter", before the letter rule below could call it "Ctrl+J";
  // keyFromName takes both names.
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.extended == extended && named.code == code) return named.name;
  }
  if (extended) {
    if (code >= F1_SCAN_CODE && code < F1_SCAN_CODE + FUNCTION_KEYS) {
      return "F" + std::to_string(code - F1_SCAN_CODE + 1);
    }
    return "Extended " + std::to_string(code);
  }
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  if (code >= 1 && code <= 26) return std::string("Ctrl+") + static_cast<char>('A' + code - 1);
  return "Char " + std::to_string(code);
}

std::optional<std::string> keyFromName(std::string_view name) {
  // A single printable character names itself, so "F" is the letter and not a function key prefix.
  // A blank is refused, as its name is "Space".
  if (name.size() == 1) {
    const int code = static_cast<unsigned char>(name[0]);
    if (code > 32 && code < 127) return std::string(name);
    return std::nullopt;
  }
  for (const NamedKey& named : NAMED_KEYS) {
    if (name == named.name) return keyOf(named.extended, named.code);
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && name[5] >= 'A' && name[5] <= 'Z') {
    // "Ctrl+C" gives code 3.
    return keyOf(false, name[5] - 'A' + 1);
  }
  // F11 and F12 were already found in the table, as their scan codes do not follow on from F10.
  if (auto n = numberAfter(name, "F"); n && *n >= 1 && *n <= FUNCTION_KEYS) {
    return keyOf(true, F1_SCAN_CODE + *n - 1);
  }
  if (auto n = numberAfter(name, "Extended ")) return keyOf(true, *n);
  // "Char 0" is refused, while "Extended 0" gives a key of two zero bytes.
  if (auto n = numberAfter(name, "Char "); n && *n != 0) return keyOf(false, *n);
  return std::nullopt;
}

}  // namespace guyworld
