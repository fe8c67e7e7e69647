// The number text of the text files: the line written for a number, and a
// number read from a field byte by byte.
#pragma once

#include <cstdint>
#include <string>

namespace guyworld {

// Sign position, the shortest form with at most 7 significant digits, one
// blank and the line end.
std::string numberLine(float number);

// The number at the start of a field, taken byte by byte so that a field of
// any length needs no more memory than this.
struct NumberText {
  enum class Stage {
    Lead,
    Sign,
    Ampersand,
    Radix,
    Whole,
    Fraction,
    ExponentMark,
    ExponentSign,
    Exponent,
    Finished
  };
  Stage stage = Stage::Lead;
  bool negative = false;
  bool anyDigit = false;
  // Decimal: value = 0.digits x 10^(point + exponent)
  std::string digits;
  bool sticky = false;  // a non-zero digit beyond those kept
  std::int64_t point = 0;
  bool exponentNegative = false;
  std::int64_t exponent = 0;
  // Radix: value = bits x 2^dropped
  int radixBits = 0;
  std::uint64_t bits = 0;
  std::int64_t dropped = 0;
};

// Feeds one byte of the field; the first that cannot continue the number
// finishes it, and the rest of the field is ignored.
void feedNumber(NumberText& number, int c);
// The single-precision value; false when it is too large for one.
bool numberValue(const NumberText& number, float& value);

// What a source's peek gives at the end of its bytes, and the byte that
// ends a text file early.
inline constexpr int END_OF_TEXT = -1;
inline constexpr unsigned char FILE_END_MARK = 26;

enum class FieldRead { Value, PastEnd, Overflow };

// The next number of a text file: blanks skipped, the field up to a blank, a
// comma or a carriage return (blanks after it and one comma or carriage
// return taken with it, and a line feed after a carriage return), its number
// into `value`. `source.peek()` gives the next byte or END_OF_TEXT, and
// `source.skip()` takes it.
template <typename Source>
FieldRead readNumberField(Source& source, float& value) {
  int c = source.peek();
  while (c == ' ') {
    source.skip();
    c = source.peek();
  }
  if (c == END_OF_TEXT) return FieldRead::PastEnd;

  NumberText number;
  bool atBlank = false;
  bool atReturn = false;
  for (; c != END_OF_TEXT; c = source.peek()) {
    source.skip();
    if (c == ' ') {
      atBlank = true;
      break;
    }
    if (c == ',') break;
    if (c == '\r') {
      atReturn = true;
      break;
    }
    feedNumber(number, c);
  }
  if (atBlank) {
    c = source.peek();
    while (c == ' ') {
      source.skip();
      c = source.peek();
    }
    if (c == ',' || c == '\r') {
      source.skip();
      atReturn = c == '\r';
    }
  }
  if (atReturn && source.peek() == '\n') source.skip();
  value = 0;
  return numberValue(number, value) ? FieldRead::Value : FieldRead::Overflow;
}

}  // namespace guyworld
