#include "display/keys.h"

#include <charconv>

namespace guyworld::keys {
namespace {

constexpr std::string_view SPACE_NAME = "Space";
constexpr std::string_view CTRL_PREFIX = "Ctrl+";
constexpr std::string_view BYTE_PREFIX = "Byte+";
constexpr std::string_view SCAN_PREFIX = "Scan+";
constexpr int BYTE_VALUES = 256;

bool isPrintable(unsigned char c) {
  return c > ' ' && c < DELETE_CHARACTER;
}

// A number 0..255 after a prefix, or -1.
int numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return -1;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0') return -1;  // one spelling per key
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return -1;
  return value >= 0 && value < BYTE_VALUES ? value : -1;
}

}  // namespace

std::string keyName(std::string_view key) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (*named.key == key) return std::string(named.name);
  }
  if (key.size() == 1) {
    const auto c = static_cast<unsigned char>(key[0]);
    if (c == ' ') return std::string(SPACE_NAME);
    if (isPrintable(c)) return std::string(key);
    if (c >= 1 && c <= 26) return std::string(CTRL_PREFIX) + static_cast<char>('A' + c - 1);
    return std::string(BYTE_PREFIX) + std::to_string(c);
  }
  if (key.size() == 2 && key[0] == '\0') {
    return std::string(SCAN_PREFIX) + std::to_string(static_cast<unsigned char>(key[1]));
  }
  return {};
}

bool keyNamed(std::string_view name, std::string& key) {
  std::string found;
  if (name == SPACE_NAME) {
    found = " ";
  } else if (name.size() == 1 && isPrintable(static_cast<unsigned char>(name[0]))) {
    found = std::string(name);
  } else if (name.size() == CTRL_PREFIX.size() + 1 &&
             name.substr(0, CTRL_PREFIX.size()) == CTRL_PREFIX && name.back() >= 'A' &&
             name.back() <= 'Z') {
    found = std::string(1, static_cast<char>(name.back() - 'A' + 1));
  } else if (const int byte = numberAfter(name, BYTE_PREFIX); byte >= 0) {
    found = std::string(1, static_cast<char>(byte));
  } else if (const int scan = numberAfter(name, SCAN_PREFIX); scan >= 0) {
    found = extended(scan);
  } else {
    for (const NamedKey& named : NAMED_KEYS) {
      if (named.name == name) found = *named.key;
    }
  }
  // A spelling other than keyName's own (Ctrl+I for Tab, Byte+65 for A) is
  // refused, so each key has one name.
  if (found.empty() || keyName(found) != name) return false;
  key = found;
  return true;
}

}  // namespace guyworld::keys
