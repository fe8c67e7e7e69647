#include "display/prompt.h"

#include "display/screen.h"

namespace guyworld {

// Placeholder until the line input lands.
std::string promptLine(std::string_view prompt) {
  for (char c : prompt) putCharacter(c);
  std::string line;
  std::string key;
  while (takeKeyEvent(key, true) && key != "\r") line += key;
  endLine();
  return line;
}

}  // namespace guyworld
