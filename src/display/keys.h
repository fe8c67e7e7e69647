// Key strings, the one vocabulary of keys for the game, its hosts, tests and
// tools: one character for an ordinary key, character 0 and the scan code for
// an extended key, compared byte by byte. The names are the keys' names as
// the game's texts give them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace guyworld::keys {

// The characters of the ordinary keys that have a meaning somewhere.
inline constexpr char CTRL_C_CHARACTER = 3;
inline constexpr char BACKSPACE_CHARACTER = 8;
inline constexpr char TAB_CHARACTER = 9;
inline constexpr char ENTER_CHARACTER = 13;
inline constexpr char CTRL_U_CHARACTER = 21;
inline constexpr char ESCAPE_CHARACTER = 27;
inline constexpr char DELETE_CHARACTER = 127;

// The scan codes of the extended keys that have a meaning somewhere.
inline constexpr unsigned char F1_SCAN = 59;
inline constexpr unsigned char HOME_SCAN = 71;
inline constexpr unsigned char UP_SCAN = 72;
inline constexpr unsigned char LEFT_SCAN = 75;
inline constexpr unsigned char RIGHT_SCAN = 77;
inline constexpr unsigned char END_SCAN = 79;
inline constexpr unsigned char DOWN_SCAN = 80;
inline constexpr unsigned char INSERT_SCAN = 82;
inline constexpr unsigned char DELETE_SCAN = 83;
inline constexpr unsigned char CTRL_LEFT_SCAN = 115;
inline constexpr unsigned char CTRL_RIGHT_SCAN = 116;
inline constexpr unsigned char CTRL_END_SCAN = 117;

inline std::string extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string ESCAPE(1, ESCAPE_CHARACTER);
inline const std::string ENTER(1, ENTER_CHARACTER);
inline const std::string BACKSPACE(1, BACKSPACE_CHARACTER);
inline const std::string TAB(1, TAB_CHARACTER);
inline const std::string UP = extended(UP_SCAN);
inline const std::string DOWN = extended(DOWN_SCAN);
inline const std::string LEFT = extended(LEFT_SCAN);
inline const std::string RIGHT = extended(RIGHT_SCAN);
inline const std::string HOME = extended(HOME_SCAN);
inline const std::string END = extended(END_SCAN);
inline const std::string INSERT = extended(INSERT_SCAN);
inline const std::string DELETE_KEY = extended(DELETE_SCAN);
inline const std::string CTRL_LEFT = extended(CTRL_LEFT_SCAN);
inline const std::string CTRL_RIGHT = extended(CTRL_RIGHT_SCAN);
inline const std::string CTRL_END = extended(CTRL_END_SCAN);
inline const std::string F1 = extended(F1_SCAN);

struct NamedKey {
  std::string_view name;
  const std::string* key;
};

// The keys with a name of their own; every other printable key is named by
// its one character.
inline const std::array<NamedKey, 16> NAMED_KEYS = {{
    {"Escape", &ESCAPE},
    {"Enter", &ENTER},
    {"Backspace", &BACKSPACE},
    {"Tab", &TAB},
    {"Up", &UP},
    {"Down", &DOWN},
    {"Left", &LEFT},
    {"Right", &RIGHT},
    {"Home", &HOME},
    {"End", &END},
    {"Insert", &INSERT},
    {"Delete", &DELETE_KEY},
    {"Ctrl+Left", &CTRL_LEFT},
    {"Ctrl+Right", &CTRL_RIGHT},
    {"Ctrl+End", &CTRL_END},
    {"F1", &F1},
}};

// A key's name: one of the names above, "Space", the character itself for
// any other printable key, "Ctrl+A" to "Ctrl+Z" for the control characters
// without a name, "Byte+N" for any other single byte and "Scan+N" for an
// extended key without a name (N in decimal). Empty for a string that is no
// key. keyNamed is its inverse; false for a name that names no key.
std::string keyName(std::string_view key);
bool keyNamed(std::string_view name, std::string& key);

}  // namespace guyworld::keys
