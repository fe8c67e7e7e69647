// Key strings, the one vocabulary of keys for the game, its hosts and tests:
// one character for an ordinary key, character 0 and the scan code for an
// extended key, compared byte by byte.
#pragma once

#include <string>

namespace guyworld::keys {

inline std::string extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string ESCAPE(1, '\x1b');
inline const std::string ENTER(1, '\r');
inline const std::string BACKSPACE(1, '\b');
inline const std::string TAB(1, '\t');
inline const std::string UP = extended(72);
inline const std::string DOWN = extended(80);
inline const std::string LEFT = extended(75);
inline const std::string RIGHT = extended(77);
inline const std::string HOME = extended(71);
inline const std::string END = extended(79);
inline const std::string INSERT = extended(82);
inline const std::string DELETE_KEY = extended(83);
inline const std::string CTRL_LEFT = extended(115);
inline const std::string CTRL_RIGHT = extended(116);
inline const std::string CTRL_END = extended(117);
inline const std::string F1 = extended(59);

}  // namespace guyworld::keys
