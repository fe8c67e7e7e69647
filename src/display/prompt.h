// Prompted input of one typed line.
#pragma once

#include <string>
#include <string_view>

namespace guyworld {

std::string promptLine(std::string_view prompt);

// The answer taken from a typed line: leading blanks and tabs skipped, then a
// quoted text, or the text up to a comma without its trailing blanks. Refused
// when anything but blanks follows it.
struct TypedAnswer {
  std::string text;
  bool refused = false;
};
TypedAnswer takeAnswer(std::string_view typedLine);

}  // namespace guyworld
