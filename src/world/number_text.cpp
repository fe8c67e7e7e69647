/*
 * Reads a number one character at a time and writes one as a line of text. feedNumber moves a
 * NumberText through its stages until a character does not fit, and numberValue then turns what
 * was gathered into a float, or returns false when it is too large. Decimal digits are kept as
 * text with a separate power of ten, hexadecimal and octal ones as bits. numberLine goes the other
 * way with seven significant digits.
 */
#include "world/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace guyworld {
namespace {

constexpr int SIGNIFICANT_DIGITS = 7;
// Enough digits that cutting the rest (keeping a sticky digit) can never
// change how the value rounds to single precision.
constexpr std::size_t KEPT_DIGITS = 200;
// Growth stops at this cap, so an exponent stays below ten times it and the dropped bits still fit
// an int.
constexpr std::int64_t EXPONENT_CAP = 100000000;
// Below this cap a shift by 3 or 4 bits cannot overflow 64 bits.
constexpr std::uint64_t RADIX_BITS_CAP = std::uint64_t{1} << 56;

int digitValue(int c, int radixBits) {
  if (c >= '0' && c <= '9') {
    int value = c - '0';
    return radixBits == 3 && value > 7 ? -1 : value;
  }
  if (radixBits == 4) {
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  }
  return -1;
}

// Keeps the value as 0.digits times ten to the point. Leading zeros are not stored, but after the
// decimal point they lower it: 12.05 gives 1205 with point 2, and 0.05 gives 5 with point -1.
void addDecimalDigit(NumberText& number, int digit, bool fraction) {
  number.anyDigit = true;
  if (number.digits.empty() && digit == 0) {
    if (fraction) --number.point;
    return;
  }
  if (number.digits.size() < KEPT_DIGITS) {
    number.digits += static_cast<char>('0' + digit);
  } else if (digit != 0) {
    number.sticky = true;
  }
  // Counted even for a digit that was not kept, or a very long whole number would come out too
  // small.
  if (!fraction) ++number.point;
}

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

bool isExponentMark(int c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// After the sign: a prefix, a point or the first digit.
bool beginNumber(NumberText& number, int c) {
  using Stage = NumberText::Stage;
  if (c == '&') {
    number.stage = Stage::Ampersand;
  } else if (c == '.') {
    number.stage = Stage::Fraction;
  } else if (isDigit(c)) {
    number.stage = Stage::Whole;
    addDecimalDigit(number, c - '0', false);
  } else {
    return false;
  }
  return true;
}

void addRadixDigit(NumberText& number, int digit) {
  number.anyDigit = true;
  if (number.bits < RADIX_BITS_CAP) {
    number.bits = (number.bits << number.radixBits) | static_cast<std::uint64_t>(digit);
    return;
  }
  // The digit's place is kept as a power of two, which numberValue multiplies back in.
  if (number.dropped < EXPONENT_CAP) number.dropped += number.radixBits;
  // Far below single precision, a dropped digit can only decide the rounding.
  if (digit != 0) number.bits |= 1;
}

}  // namespace

void feedNumber(NumberText& number, int c) {
  using Stage = NumberText::Stage;
  bool taken = false;
  switch (number.stage) {
    case Stage::Lead:
      // Blanks are skipped only here; after a sign, a blank ends the number.
      if (c == ' ' || c == '\t' || c == '\n') return;
      if (c == '+' || c == '-') {
        number.negative = c == '-';
        number.stage = Stage::Sign;
        // Returns at once, as falling out of the switch with taken unset would finish the number.
        return;
      }
      taken = beginNumber(number, c);
      break;
    case Stage::Sign:
      taken = beginNumber(number, c);
      break;
    case Stage::Ampersand:
      if (c == 'H' || c == 'h' || c == 'O' || c == 'o') {
        number.radixBits = (c == 'H' || c == 'h') ? 4 : 3;
        number.stage = Stage::Radix;
        taken = true;
      }
      break;
    case Stage::Radix:
      if (int digit = digitValue(c, number.radixBits); digit >= 0) {
        addRadixDigit(number, digit);
        taken = true;
      }
      break;
    case Stage::Whole:
    case Stage::Fraction:
      taken = true;
      if (isDigit(c)) {
        addDecimalDigit(number, c - '0', number.stage == Stage::Fraction);
      } else if (c == '.' && number.stage == Stage::Whole) {
        number.stage = Stage::Fraction;
      } else if (isExponentMark(c)) {
        number.stage = Stage::ExponentMark;
      } else {
        taken = false;
      }
      break;
    case Stage::ExponentMark:
      if (c == '+' || c == '-') {
        number.exponentNegative = c == '-';
        number.stage = Stage::ExponentSign;
        return;
      }
      // The exponent's sign is optional, so a digit may follow the mark directly.
      [[fallthrough]];
    case Stage::ExponentSign:
    case Stage::Exponent:
      if (isDigit(c)) {
        number.stage = Stage::Exponent;
        if (number.exponent < EXPONENT_CAP) number.exponent = number.exponent * 10 + (c - '0');
        taken = true;
      }
      break;
    case Stage::Finished:
      return;
  }
  // The first character that does not fit ends the number and later ones are ignored: 12x3 reads
  // as 12.
  if (!taken) number.stage = Stage::Finished;
}

bool numberValue(const NumberText& number, float& value) {
  value = 0;
  // Text without a digit, such as a lone sign, is zero and not a failure.
  if (!number.anyDigit) return true;
  if (number.radixBits != 0) {
    if (number.bits == 0) return true;
    value = std::ldexp(static_cast<float>(number.bits), static_cast<int>(number.dropped));
  } else {
    if (number.digits.empty()) return true;
    std::int64_t power =
        number.point + (number.exponentNegative ? -number.exponent : number.exponent);
    // 0.1 x 10^40 is beyond the largest single; 0.99.. x 10^-46 rounds to zero.
    if (power > 40) return false;
    if (power < -46) return true;
    const auto count = static_cast<std::int64_t>(number.digits.size());
    // The power must cover all digits, so that no fraction is left: 12E2 has count 2 and power 4,
    // and 12 gains two zeros to make 1200.
    if (count <= SIGNIFICANT_DIGITS && power >= count && power <= SIGNIFICANT_DIGITS) {
      // A whole number below ten million, as every World value is: exact.
      std::int32_t whole = 0;
      for (char digit : number.digits)
        whole = whole * 10 + (digit - '0');
      for (std::int64_t i = count; i < power; ++i)
        whole *= 10;
      value = static_cast<float>(whole);
      if (number.negative) value = -value;
      return true;
    }
    // The sticky 1 stands for the nonzero digits cut off, so a value just above a halfway point
    // does not round as if it were on it.
    std::string text =
        "0." + number.digits + (number.sticky ? "1" : "") + "e" + std::to_string(power);
    value = std::strtof(text.c_str(), nullptr);
  }
  // Catches what passed the power test but is still too large: 4E38 has power 39 and becomes
  // infinity.
  if (std::isinf(value)) return false;
  // The test for zero avoids a negative zero.
  if (number.negative && value != 0) value = -value;
  return true;
}

std::string numberLine(float number) {
  // A number that is not negative gets a space in the sign's place.
  std::string text(1, number < 0 ? '-' : ' ');
  const float magnitude = std::fabs(number);
  if (magnitude < 1e7f && magnitude == std::trunc(magnitude)) {
    // A whole number of at most seven digits, as every World value is.
    text += std::to_string(static_cast<std::int32_t>(magnitude));
  } else {
    char scientific[32];
    // One digit, a point and six more, so the exponent starts two characters after the seven
    // digits.
    std::snprintf(scientific, sizeof scientific, "%.*e", SIGNIFICANT_DIGITS - 1,
                  static_cast<double>(magnitude));
    std::string digits(1, scientific[0]);
    digits.append(scientific + 2, SIGNIFICANT_DIGITS - 1);
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    const int exponent = std::atoi(scientific + SIGNIFICANT_DIGITS + 2);
    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1;  // the value is 0.digits times ten to this
    // Digits needed without an exponent, including zeros filled in. 0.001234 has point -2 and
    // needs 6, giving .001234; 0.00001234 would need 8 and becomes 1.234E-05.
    const int places = point >= count ? point : (point > 0 ? count : count - point);
    if (places <= SIGNIFICANT_DIGITS) {
      // Reached when rounding to seven digits leaves a whole number: 123456.98 becomes 123457.
      if (point >= count) {
        text += digits + std::string(static_cast<std::size_t>(point - count), '0');
      } else if (point > 0) {
        text += digits.substr(0, static_cast<std::size_t>(point)) + '.' +
                digits.substr(static_cast<std::size_t>(point));
      } else {
        text += '.' + std::string(static_cast<std::size_t>(-point), '0') + digits;
      }
    } else {
      text += digits[0];
      if (count > 1) text += '.' + digits.substr(1);
      char power[16];
      std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
      text += power;
    }
  }
  text += " \r\n";
  return text;
}

}  // namespace guyworld
