// Key strings, the one vocabulary of keys for the game, its hosts, tests and
// tools: one character for an ordinary key, character 0 and the scan code for
// an extended key, compared byte by byte.
#pragma once

#include <optional>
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

}  // namespace guyworld::keys

namespace guyworld {

// Key strings by name, for files a person reads (recordings, replays, the
// test scripts): "a", "Space", "Enter", "Ctrl+C", "Up", "F1", "Ctrl+End";
// "Char N" and "Extended N" for the rest.
std::string keyName(const std::string& key);
// The key string of a name that keyName gives, or nothing.
std::optional<std::string> keyFromName(std::string_view name);

}  // namespace guyworld
