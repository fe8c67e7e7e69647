// A page's key events to host events, by the key rules the window host
// reads too; checked on events shaped as Chromium sends them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host_web/dom_keys.h"
#include "keys/physical_key.h"
#include "support/host_events.h"

namespace guyworld {
namespace {

// Feeds single page key events through translateDomKey and compares the resulting host events,
// turned into text by eventStrings, with the list in each DomCase. Expected strings come in two
// forms: one byte for an ordinary key, or a zero byte followed by a scan code for an extended one.
// The last test checks the step from a page's key name to a PhysicalKey by itself.
std::string ext(int scan) {
  // The zero byte is given as a count and a character, because a "\0" literal would make an empty
  // string.
  return std::string(1, '\0') + static_cast<char>(scan);
}
std::string ch(int code) {
  return std::string(1, static_cast<char>(code));
}

using testing::eventStrings;

std::vector<std::string> dom(std::string_view code, std::string_view key, int flags = 0) {
  std::vector<HostEvent> out;
  // The list starts empty, so what comes back is from this event alone.
  translateDomKey(code, key, flags, out);
  return eventStrings(out);
}

// A press as Chromium reports it, and what the game must get.
struct DomCase {
  // Also becomes the test's name through the lambda below, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  // The key's place on the keyboard, whatever the layout types there.
  const char* code;
  // What the press types under the layout, or the name of a key that types nothing.
  const char* key;
  int flags;
  // An empty list means the event must give the game nothing.
  std::vector<std::string> keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DomCase's namespace.
// Without it, a failure would show the case as raw bytes.
void PrintTo(const DomCase& c, std::ostream* out) {
  *out << c.name;
}

class DomKeys : public ::testing::TestWithParam<DomCase> {};

TEST_P(DomKeys, GiveTheBiosKeyStrings) {
  const DomCase& c = GetParam();
  EXPECT_EQ(dom(c.code, c.key, c.flags), c.keys);
}

// Ctrl with a letter gives its place in the alphabet, C being 3. The letter comes from the key
// value when that is Latin, so KeyQ typing "a" gives 1, not 17; a Cyrillic value has none to
// offer, so KeyF gives 6 by its place. A repeat passes for an arrow but is dropped for a held
// Shift.
INSTANTIATE_TEST_SUITE_P(
    Chromium, DomKeys,
    ::testing::Values(
        DomCase{"Letter", "KeyA", "a", 0, {"a"}},
        DomCase{"ShiftLetter", "KeyA", "A", DOM_SHIFT, {"A"}},
        DomCase{"CapsLockedLetter", "KeyA", "A", 0, {"A"}},
        // Chromium keeps the letter in the key value with Ctrl held.
        DomCase{"CtrlLetter", "KeyC", "c", DOM_CTRL, {ch(3)}},
        DomCase{"CtrlShiftLetter", "KeyC", "C", DOM_CTRL | DOM_SHIFT, {ch(3)}},
        DomCase{"LeftAltLetter", "KeyA", "a", DOM_ALT | DOM_LEFT_ALT, {ext(30)}},
        // AltGr types its character and is no Alt form.
        DomCase{"AltGrText", "KeyQ", "@", 0, {"@"}},
        // A French layout: the key in the Q place types "a".
        DomCase{"LayoutLetterWithCtrl", "KeyQ", "a", DOM_CTRL, {ch(1)}},
        DomCase{"NonLatinCtrl", "KeyF", "\xD0\xB0", DOM_CTRL, {ch(6)}},
        DomCase{"NonAsciiTextIsNoKey", "KeyF", "\xD0\xB0", 0, {}},
        DomCase{"ShiftDigit", "Digit1", "!", DOM_SHIFT, {"!"}},
        DomCase{"Space", "Space", " ", 0, {" "}}, DomCase{"Enter", "Enter", "Enter", 0, {ch(13)}},
        DomCase{"CtrlEnter", "Enter", "Enter", DOM_CTRL, {ch(10)}},
        DomCase{"AltEnterIsNoKey", "Enter", "Enter", DOM_ALT | DOM_LEFT_ALT, {}},
        DomCase{"Escape", "Escape", "Escape", 0, {ch(27)}},
        DomCase{"Backspace", "Backspace", "Backspace", 0, {ch(8)}},
        DomCase{"ShiftTab", "Tab", "Tab", DOM_SHIFT, {ext(15)}},
        DomCase{"ArrowUp", "ArrowUp", "ArrowUp", 0, {ext(72)}},
        DomCase{"CtrlArrowLeft", "ArrowLeft", "ArrowLeft", DOM_CTRL, {ext(115)}},
        DomCase{"F1", "F1", "F1", 0, {ext(59)}},
        DomCase{"ShiftF10", "F10", "F10", DOM_SHIFT, {ext(93)}},
        DomCase{"F12", "F12", "F12", 0, {ext(134)}},
        DomCase{"RepeatedKey", "ArrowDown", "ArrowDown", DOM_REPEAT, {ext(80)}},
        // Num Lock on: the keypad types digits; off: it is the arrow block.
        DomCase{"KeypadDigit", "Numpad8", "8", 0, {"8"}},
        DomCase{"KeypadArrow", "Numpad8", "ArrowUp", 0, {ext(72)}},
        DomCase{"KeypadDigitWithCtrlIsTheKey", "Numpad4", "4", DOM_CTRL, {ext(115)}},
        DomCase{"KeypadMiddleWithoutNumLock", "Numpad5", "Clear", 0, {}},
        DomCase{"KeypadOperator", "NumpadSubtract", "-", 0, {"-"}},
        DomCase{"CtrlPauseIsBreak", "Pause", "Cancel", DOM_CTRL, {"Break"}},
        DomCase{"PauseIsPause", "Pause", "Pause", 0, {"Pause"}},
        DomCase{"CtrlNumLockIsPause", "NumLock", "NumLock", DOM_CTRL, {"Pause"}},
        DomCase{"CapsLock", "CapsLock", "CapsLock", 0, {"LockKey"}},
        DomCase{"ShiftAlone", "ShiftLeft", "Shift", DOM_SHIFT, {"Modifier"}},
        DomCase{"HeldShiftIsOneModifier", "ShiftLeft", "Shift", DOM_SHIFT | DOM_REPEAT, {}},
        DomCase{"AltGraphAlone", "AltRight", "AltGraph", 0, {"Modifier"}},
        DomCase{"MetaIsNoKey", "MetaLeft", "Meta", 0, {}},
        DomCase{"UnknownPlaceIsNoKey", "Lang1", "HangulMode", 0, {}}),
    [](const ::testing::TestParamInfo<DomCase>& param) { return std::string(param.param.name); });

TEST(PhysicalKeys, AreNamedAsPagesNameThem) {
  EXPECT_EQ(physicalKeyNamed("KeyA"), PhysicalKey::KeyA);
  EXPECT_EQ(physicalKeyNamed("KeyZ"), PhysicalKey::KeyZ);
  EXPECT_EQ(physicalKeyNamed("Digit0"), PhysicalKey::Digit0);
  EXPECT_EQ(physicalKeyNamed("Digit9"), PhysicalKey::Digit9);
  EXPECT_EQ(physicalKeyNamed("Numpad0"), PhysicalKey::Numpad0);
  EXPECT_EQ(physicalKeyNamed("Numpad7"), PhysicalKey::Numpad7);
  EXPECT_EQ(physicalKeyNamed("F12"), PhysicalKey::F12);
  EXPECT_EQ(physicalKeyNamed("NumpadDecimal"), PhysicalKey::NumpadDecimal);
  // Near misses must give Unknown, not a neighbouring key: a prefix with nothing after it, a
  // letter too many, the wrong case, numbers just outside F1 to F12, and trailing text.
  for (const char* code : {"", "Key", "KeyAA", "Keya", "F0", "F13", "F1x", "Digit", "Fn"}) {
    EXPECT_EQ(physicalKeyNamed(code), PhysicalKey::Unknown) << code;
  }
}

}  // namespace
}  // namespace guyworld
