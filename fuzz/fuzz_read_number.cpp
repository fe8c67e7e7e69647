// Arbitrary bytes as a file read by readNumber until it ends. The numbers and
// the ending must match a plain reading of the same bytes held in memory,
// which the service itself may not do: it reads fields of any length.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/screen.h"
#include "files/memory_files.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/text_files.h"

namespace {

using namespace guyworld;

constexpr const char* FILE_NAME = "input.dat";
// The limit and the numbers are globals because the body handed to runProgram takes no arguments,
// and because numbers stored here outlive the exception that ends the reading.
std::size_t readLimit = 0;
std::vector<float> numbersRead;

struct Reading {
  std::vector<float> numbers;
  std::string ending;  // the fatal error that ends the reading
};

// strchr also finds the terminating NUL of the set, so without the first test a zero byte in the
// input would count as a member.
bool isOneOf(char c, const char* set) {
  return c != '\0' && std::strchr(set, c) != nullptr;
}

bool isDigitIn(char c, int radix) {
  if (radix == 8) return c >= '0' && c <= '7';
  if (radix == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  return c >= '0' && c <= '9';
}

// strtof knows hexadecimal but not octal, so the digits are regrouped through bits. Zeros added on
// the left keep the value: "17" gives 001111, padded to 00001111, which is "0f".
std::string octalAsHex(const std::string& octal) {
  std::string bits;
  for (char c : octal) {
    int digit = c - '0';
    for (int shift = 2; shift >= 0; --shift)
      bits += static_cast<char>('0' + ((digit >> shift) & 1));
  }
  while (bits.size() % 4 != 0)
    bits.insert(bits.begin(), '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4)
    hex += "0123456789abcdef"[std::stoi(bits.substr(i, 4), nullptr, 2)];
  return hex;
}

// The number at the start of a field's text, whole, through strtof.
float referenceValue(std::string_view text, bool& overflow) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string form;
  // "&Hff" becomes "0xffp0", 255, and "&O17" becomes "0x0fp0", 15. An & without one of these
  // letters falls to the decimal branch, finds no digit and gives 0.
  if (i + 1 < text.size() && text[i] == '&' && isOneOf(text[i + 1], "HhOo")) {
    const int radix = (text[i + 1] == 'H' || text[i + 1] == 'h') ? 16 : 8;
    std::string digits;
    for (i += 2; i < text.size() && isDigitIn(text[i], radix); ++i)
      digits += text[i];
    if (digits.empty()) return 0;
    form = "0x" + (radix == 16 ? digits : octalAsHex(digits)) + "p0";
  } else {
    bool anyDigit = false;
    for (; i < text.size() && isDigitIn(text[i], 10); ++i, anyDigit = true)
      form += text[i];
    if (i < text.size() && text[i] == '.') {
      form += text[i++];
      for (; i < text.size() && isDigitIn(text[i], 10); ++i, anyDigit = true)
        form += text[i];
    }
    // Text such as "." or "E5" has no digit before the exponent and counts as 0.
    if (!anyDigit) return 0;
    if (i < text.size() && isOneOf(text[i], "EeDd")) {
      // The exponent is collected apart and joined only if it has a digit, so "1E+" is 1. A D is
      // rewritten as e, which strtof understands: "2D3" is read as "2e3", 2000.
      std::size_t j = i + 1;
      std::string exponent = "e";
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
      std::size_t digitsAt = j;
      for (; j < text.size() && isDigitIn(text[j], 10); ++j)
        exponent += text[j];
      if (j > digitsAt) form += exponent;
    }
  }
  // The form holds only a number built above, never the word "inf", so an infinite result can only
  // mean overflow.
  float value = std::strtof(form.c_str(), nullptr);
  if (std::isinf(value)) overflow = true;
  // A negative zero is returned as plain zero, so "-0" must come back without a sign; the final
  // comparison checks that.
  return negative && value != 0 ? -value : value;
}

Reading referenceReading(std::string_view bytes) {
  // The byte 0x1A ends the file wherever it stands; without one, find gives npos and substr keeps
  // everything.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  Reading reading;
  std::size_t at = 0;
  for (;;) {
    // Blanks before a field are skipped first, so blanks at the end of the file do not make one
    // more number. An empty field before a comma still gives 0.
    while (at < bytes.size() && bytes[at] == ' ')
      ++at;
    if (at == bytes.size()) {
      reading.ending = "Input past end of file";
      return reading;
    }
    std::string text;
    bool blank = false;
    bool carriageReturn = false;
    while (at < bytes.size()) {
      char c = bytes[at++];
      if (c == ' ') {
        blank = true;
        break;
      }
      if (c == ',') break;
      if (c == '\r') {
        carriageReturn = true;
        break;
      }
      text += c;
    }
    // A separator after the blanks belongs to the same field: "1 , 2" gives 1 and 2, not 1, 0 and
    // 2.
    if (blank) {
      while (at < bytes.size() && bytes[at] == ' ')
        ++at;
      if (at < bytes.size() && (bytes[at] == ',' || bytes[at] == '\r')) {
        carriageReturn = bytes[at++] == '\r';
      }
    }
    // A line feed is swallowed only after a carriage return. Alone it stays in the field's text,
    // so "1\n2" is one field with the value 1.
    if (carriageReturn && at < bytes.size() && bytes[at] == '\n') ++at;
    bool overflow = false;
    float value = referenceValue(text, overflow);
    // The overflowing number itself is not stored, so the count covers only the numbers before it.
    if (overflow) {
      reading.ending = "Overflow";
      return reading;
    }
    reading.numbers.push_back(value);
  }
}

void readEverything() {
  openForInput(1, FILE_NAME);
  // Each field takes at least one byte, so this bound is never the ending.
  while (numbersRead.size() < readLimit)
    numbersRead.push_back(readNumber(1));
}

[[noreturn]] void mismatch(const char* what, std::string_view bytes) {
  std::fprintf(stderr, "readNumber differs from the plain reading: %s (%zu bytes)\n", what,
               bytes.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The file in a folder in memory: the door's reader is the disk's.
  MemoryFiles folder;
  folder.put(FILE_NAME, std::string(bytes));
  useGameFiles(folder);
  const Reading expected = referenceReading(bytes);

  HeadlessHost host;
  host.key("x");  // for the report's key wait
  resetGame(host);
  // These globals keep their values from one input to the next in the same process, so they are
  // set afresh before each run.
  numbersRead.clear();
  // There can be at most one number per byte, and the extra one allows the read that fails: empty
  // input still gets one attempt.
  readLimit = size + 1;
  ProgramEnd ending = runProgram(readEverything);

  if (ending.kind != EndingKind::FatalError) mismatch("the reading did not end in an error", bytes);
  if (ending.message != expected.ending) mismatch(ending.message.c_str(), bytes);
  // Equal counts must be settled first, since the loop below indexes both lists with one counter.
  if (numbersRead.size() != expected.numbers.size()) mismatch("another count", bytes);
  for (std::size_t i = 0; i < numbersRead.size(); ++i) {
    // Zero and negative zero compare equal, so the sign bit is compared separately.
    if (numbersRead[i] != expected.numbers[i] ||
        std::signbit(numbersRead[i]) != std::signbit(expected.numbers[i])) {
      mismatch("another number", bytes);
    }
  }
  return 0;
}
