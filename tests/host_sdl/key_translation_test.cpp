// SDL events to host events: key strings as the PC keyboard BIOS gives them,
// checked on synthetic events shaped as SDL's X11 driver sends them (a
// key-down, then the text it types, if any).
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host_sdl/key_translation.h"

namespace guyworld {
namespace {

// Builds a key-down as SDL reports it: the scancode names the key's place, sym what the layout
// puts there, and mod the modifiers held at that moment. Place and sym are separate so that tests
// can imitate other layouts, as with SDL_SCANCODE_Q and 'a'.
SDL_Event keyDown(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = code;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // strncpy fills the rest of its count with zeros, so a short text ends in a NUL; the count stops
  // one byte before the array's end.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

// Starts from a key-down so that the keysym is filled in the same way, then turns type and state
// into a release.
SDL_Event keyUp(SDL_Scancode code, SDL_Keycode sym) {
  SDL_Event event = keyDown(code, sym);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

// The two-character form of a key without a character: a NUL, then the scan code, so ext(72) is
// Up. The NUL is built by count because a "\0" literal would make an empty string.
std::string ext(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
// A one-character key from its code, for those awkward to write as literals: ch(13) is Enter,
// ch(1) is Ctrl+A.
std::string ch(int code) {
  return std::string(1, static_cast<char>(code));
}

// Readable key strings in failure messages: "a", "^A", "0+72".
std::string show(const HostEvent& event) {
  switch (event.kind) {
    case HostEventKind::Modifier:
      return "Modifier";
    case HostEventKind::LockKey:
      return "LockKey";
    case HostEventKind::Break:
      return "Break";
    case HostEventKind::Pause:
      return "Pause";
    case HostEventKind::Close:
      return "Close";
    case HostEventKind::Key:
      break;
  }
  std::string text;
  for (std::size_t i = 0; i < event.key.size(); ++i) {
    const auto c = static_cast<unsigned char>(event.key[i]);
    // A NUL with a character after it is a pair, and ++i takes the second so that it isn't shown
    // again: Up gives "0+72". A NUL at the very end has no partner and shows as "#0".
    if (c == 0 && i + 1 < event.key.size()) {
      text += "0+" + std::to_string(static_cast<unsigned char>(event.key[++i]));
    } else if (c < 32 || c >= 127) {
      // Control codes, DEL and bytes from 128 up are shown by number, so Ctrl+A reads "#1" and
      // Ctrl+Backspace "#127".
      text += "#" + std::to_string(c);
    } else {
      text += static_cast<char>(c);
    }
    text += ' ';
  }
  return "Key " + text;
}

// Translates one batch into a fresh list and returns the events as show spells them. The count
// that translateEvents returns goes to toggles if the caller asks for it: it is the number of
// fullscreen toggles, which leave no event in the list.
std::vector<std::string> translated(const std::vector<SDL_Event>& events, int* toggles = nullptr) {
  std::vector<HostEvent> out;
  const int count = translateEvents(events, out);
  if (toggles) *toggles = count;
  std::vector<std::string> shown;
  for (const HostEvent& event : out)
    shown.push_back(show(event));
  return shown;
}

// Expected keys pass through the same show as the real ones, so a comparison checks both the kind
// Key and the characters, and a failure prints readably.
std::vector<std::string> keysShown(const std::vector<std::string>& keys) {
  std::vector<std::string> shown;
  for (const std::string& key : keys)
    shown.push_back(show({HostEventKind::Key, key}));
  return shown;
}

// The keys that type no text, in their four forms.
struct FixedKey {
  // Becomes the suffix of the test's name, so it must be unique in its list and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  SDL_Scancode code;
  SDL_Keycode sym;
  // Expected key strings in column order: Tab gives 9, with Shift 0+15, with Ctrl 0+148 and with
  // Alt 0+165.
  std::string plain, shift, ctrl, alt;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const FixedKey& key, std::ostream* out) {
  *out << key.name;
}

class FixedKeys : public ::testing::TestWithParam<FixedKey> {};

// No text event goes with these presses, so the key string has to come from the key-down alone.
TEST_P(FixedKeys, GiveTheirBiosStringsWithAndWithoutShiftCtrlAndAlt) {
  const FixedKey& key = GetParam();
  EXPECT_EQ(translated({keyDown(key.code, key.sym)}), keysShown({key.plain}));
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_LSHIFT)}), keysShown({key.shift}));
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_RSHIFT)}), keysShown({key.shift}));
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_LCTRL)}), keysShown({key.ctrl}));
  // With two modifiers held one of them decides: Ctrl over Shift here, Alt over Ctrl below.
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_RCTRL | KMOD_LSHIFT)}),
            keysShown({key.ctrl}));
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_LALT)}), keysShown({key.alt}));
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_LALT | KMOD_LCTRL)}), keysShown({key.alt}));
  // A held key repeats as the keyboard repeats it.
  EXPECT_EQ(translated({keyDown(key.code, key.sym, KMOD_NONE, true),
                        keyDown(key.code, key.sym, KMOD_NONE, true)}),
            keysShown({key.plain, key.plain}));
}

// Each row lists plain, Shift, Ctrl and Alt. From F1 to F10 each form is a run of its own: F1 is
// 59, 84, 94 and 104, and F5, four keys on, is 63, 88, 98 and 108. F11 and F12 don't continue
// those runs but go in steps of two from 133 and 134. The keypad rows repeat the strings of the
// keys they share, so Keypad8 must equal Up in all four columns.
INSTANTIATE_TEST_SUITE_P(
    Bios, FixedKeys,
    ::testing::Values(
        FixedKey{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, ch(27), ch(27), ch(27), ext(1)},
        FixedKey{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, ch(8), ch(8), ch(127),
                 ext(14)},
        FixedKey{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, ch(9), ext(15), ext(148), ext(165)},
        FixedKey{"Up", SDL_SCANCODE_UP, SDLK_UP, ext(72), ext(72), ext(141), ext(152)},
        FixedKey{"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, ext(80), ext(80), ext(145), ext(160)},
        FixedKey{"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, ext(75), ext(75), ext(115), ext(155)},
        FixedKey{"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, ext(77), ext(77), ext(116), ext(157)},
        FixedKey{"Home", SDL_SCANCODE_HOME, SDLK_HOME, ext(71), ext(71), ext(119), ext(151)},
        FixedKey{"End", SDL_SCANCODE_END, SDLK_END, ext(79), ext(79), ext(117), ext(159)},
        FixedKey{"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, ext(73), ext(73), ext(132), ext(153)},
        FixedKey{"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, ext(81), ext(81), ext(118),
                 ext(161)},
        FixedKey{"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, ext(82), ext(82), ext(146), ext(162)},
        FixedKey{"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, ext(83), ext(83), ext(147), ext(163)},
        FixedKey{"F1", SDL_SCANCODE_F1, SDLK_F1, ext(59), ext(84), ext(94), ext(104)},
        FixedKey{"F5", SDL_SCANCODE_F5, SDLK_F5, ext(63), ext(88), ext(98), ext(108)},
        FixedKey{"F10", SDL_SCANCODE_F10, SDLK_F10, ext(68), ext(93), ext(103), ext(113)},
        FixedKey{"F11", SDL_SCANCODE_F11, SDLK_F11, ext(133), ext(135), ext(137), ext(139)},
        FixedKey{"F12", SDL_SCANCODE_F12, SDLK_F12, ext(134), ext(136), ext(138), ext(140)},
        // The keypad without Num Lock: SDL reports keypad digits that type
        // nothing; they are the same keys as the separate block.
        FixedKey{"Keypad8", SDL_SCANCODE_KP_8, SDLK_KP_8, ext(72), ext(72), ext(141), ext(152)},
        FixedKey{"Keypad2", SDL_SCANCODE_KP_2, SDLK_KP_2, ext(80), ext(80), ext(145), ext(160)},
        FixedKey{"Keypad4", SDL_SCANCODE_KP_4, SDLK_KP_4, ext(75), ext(75), ext(115), ext(155)},
        FixedKey{"Keypad6", SDL_SCANCODE_KP_6, SDLK_KP_6, ext(77), ext(77), ext(116), ext(157)},
        FixedKey{"Keypad7", SDL_SCANCODE_KP_7, SDLK_KP_7, ext(71), ext(71), ext(119), ext(151)},
        FixedKey{"Keypad1", SDL_SCANCODE_KP_1, SDLK_KP_1, ext(79), ext(79), ext(117), ext(159)},
        FixedKey{"Keypad9", SDL_SCANCODE_KP_9, SDLK_KP_9, ext(73), ext(73), ext(132), ext(153)},
        FixedKey{"Keypad3", SDL_SCANCODE_KP_3, SDLK_KP_3, ext(81), ext(81), ext(118), ext(161)},
        FixedKey{"Keypad0", SDL_SCANCODE_KP_0, SDLK_KP_0, ext(82), ext(82), ext(146), ext(162)},
        FixedKey{"KeypadPoint", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, ext(83), ext(83), ext(147),
                 ext(163)}),
    [](const ::testing::TestParamInfo<FixedKey>& param) { return std::string(param.param.name); });

TEST(EnterKeys, GiveCarriageReturnAndLineFeedWithCtrl) {
  for (SDL_Scancode code : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
    EXPECT_EQ(translated({keyDown(code, SDLK_RETURN)}), keysShown({ch(13)}));
    EXPECT_EQ(translated({keyDown(code, SDLK_RETURN, KMOD_LSHIFT)}), keysShown({ch(13)}));
    EXPECT_EQ(translated({keyDown(code, SDLK_RETURN, KMOD_LCTRL)}), keysShown({ch(10)}));
  }
}

TEST(EnterKeys, AltEnterTogglesFullscreenAndIsNoKey) {
  for (SDL_Scancode code : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
    // Right Alt toggles as well, although with a letter key it keeps the typed text.
    for (Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
      // Each call to translated overwrites toggles, so the 1 from the first press doesn't carry
      // over and the repeat must give 0 by itself.
      int toggles = 0;
      EXPECT_TRUE(translated({keyDown(code, SDLK_RETURN, alt)}, &toggles).empty());
      EXPECT_EQ(toggles, 1);
      // Held down, it does not flicker between the two.
      EXPECT_TRUE(translated({keyDown(code, SDLK_RETURN, alt, true)}, &toggles).empty());
      EXPECT_EQ(toggles, 0);
    }
  }
}

// Keys that type characters, as a key-down and its text.
struct TypedCase {
  const char* name;
  // One batch, in the order that SDL would send it. It needn't match keys one for one: a release
  // gives none, and the single text "hi" gives two.
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  *out << c.name;
}

class TypedKeys : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedKeys, FollowTheTextAndTheBiosForms) {
  // The whole list is compared, so a key-down and its text that both became keys would fail as a
  // doubled key.
  EXPECT_EQ(translated(GetParam().events), keysShown(GetParam().keys));
}

// Ctrl and left Alt take the key from the key-down and drop a letter's text after it: Ctrl+Z is
// 26, the letter's place in the alphabet, and Alt+A is scan code 30. Right Alt is AltGr and keeps
// the text. The Cyrillic sym 0x0430 on the F key falls back to F, the sixth letter, hence 6. Text
// is UTF-8 and its bytes outside ASCII are dropped, which leaves "e" in the accented case. That
// literal is written in two parts because the \xA9 escape would otherwise take in the "e" as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Text, TypedKeys,
    ::testing::Values(
        TypedCase{"Letter", {keyDown(SDL_SCANCODE_A, 'a'), textInput("a")}, {"a"}},
        TypedCase{"ShiftLetterIsCapital",
                  {keyDown(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), textInput("A")},
                  {"A"}},
        TypedCase{
            "CapsLockedLetter", {keyDown(SDL_SCANCODE_A, 'a', KMOD_CAPS), textInput("A")}, {"A"}},
        TypedCase{"CtrlLetter", {keyDown(SDL_SCANCODE_A, 'a', KMOD_LCTRL)}, {ch(1)}},
        TypedCase{"CtrlLetterTextDropped",
                  {keyDown(SDL_SCANCODE_Z, 'z', KMOD_RCTRL), textInput("z")},
                  {ch(26)}},
        TypedCase{
            "CtrlShiftLetter", {keyDown(SDL_SCANCODE_C, 'c', KMOD_LCTRL | KMOD_LSHIFT)}, {ch(3)}},
        TypedCase{"AltLetterGivesScanCode",
                  {keyDown(SDL_SCANCODE_A, 'a', KMOD_LALT), textInput("a")},
                  {ext(30)}},
        TypedCase{"AltShiftLetter",
                  {keyDown(SDL_SCANCODE_M, 'm', KMOD_LALT | KMOD_LSHIFT), textInput("M")},
                  {ext(50)}},
        TypedCase{"AltQ", {keyDown(SDL_SCANCODE_Q, 'q', KMOD_LALT), textInput("q")}, {ext(16)}},
        TypedCase{
            "AltGrTextKept", {keyDown(SDL_SCANCODE_Q, 'q', KMOD_RALT), textInput("@")}, {"@"}},
        TypedCase{"Digit", {keyDown(SDL_SCANCODE_1, '1'), textInput("1")}, {"1"}},
        TypedCase{"ShiftDigit", {keyDown(SDL_SCANCODE_1, '1', KMOD_LSHIFT), textInput("!")}, {"!"}},
        TypedCase{
            "AltDigit", {keyDown(SDL_SCANCODE_1, '1', KMOD_LALT), textInput("1")}, {ext(120)}},
        TypedCase{"AltZero", {keyDown(SDL_SCANCODE_0, '0', KMOD_LALT)}, {ext(129)}},
        TypedCase{
            "CtrlDigitIsNoKey", {keyDown(SDL_SCANCODE_5, '5', KMOD_LCTRL), textInput("5")}, {}},
        TypedCase{"CtrlTwoIsNul", {keyDown(SDL_SCANCODE_2, '2', KMOD_LCTRL)}, {ext(3)}},
        TypedCase{"Space", {keyDown(SDL_SCANCODE_SPACE, ' '), textInput(" ")}, {" "}},
        TypedCase{"CtrlSpace", {keyDown(SDL_SCANCODE_SPACE, ' ', KMOD_LCTRL)}, {" "}},
        TypedCase{"Punctuation", {keyDown(SDL_SCANCODE_SLASH, '/'), textInput("/")}, {"/"}},
        TypedCase{"AltPunctuation",
                  {keyDown(SDL_SCANCODE_SLASH, '/', KMOD_LALT), textInput("/")},
                  {ext(53)}},
        TypedCase{
            "CtrlBracketIsEscape", {keyDown(SDL_SCANCODE_LEFTBRACKET, '[', KMOD_LCTRL)}, {ch(27)}},
        // On a French layout the key in the Q place types "a": Ctrl follows
        // the letter, Alt the key's place.
        TypedCase{"LayoutLetterWithCtrl", {keyDown(SDL_SCANCODE_Q, 'a', KMOD_LCTRL)}, {ch(1)}},
        TypedCase{"LayoutLetterWithAlt",
                  {keyDown(SDL_SCANCODE_Q, 'a', KMOD_LALT), textInput("a")},
                  {ext(16)}},
        TypedCase{"LayoutLetter", {keyDown(SDL_SCANCODE_Q, 'a'), textInput("a")}, {"a"}},
        // A Cyrillic layout: Ctrl takes the letter of the key's place.
        TypedCase{"NonLatinCtrl", {keyDown(SDL_SCANCODE_F, 0x0430, KMOD_LCTRL)}, {ch(6)}},
        TypedCase{
            "NonAsciiTextIsNoKey", {keyDown(SDL_SCANCODE_F, 0x0430), textInput("\xD0\xB0")}, {}},
        TypedCase{"AccentedTextKeepsItsAsciiPart",
                  {keyDown(SDL_SCANCODE_E, 'e'), textInput("\xC3\xA9"
                                                           "e")},
                  {"e"}},
        // Num Lock on: the keypad types digits, and Shift with it the keys.
        TypedCase{"KeypadDigit",
                  {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), textInput("8")},
                  {"8"}},
        TypedCase{"KeypadDigitWithCtrlIsTheKey",
                  {keyDown(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM | KMOD_LCTRL), textInput("4")},
                  {ext(115)}},
        TypedCase{
            "KeypadMiddleTypesNothingWithoutNumLock", {keyDown(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {}},
        TypedCase{"KeypadOperator",
                  {keyDown(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), textInput("-")},
                  {"-"}},
        TypedCase{"KeypadOperatorWithAlt",
                  {keyDown(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_LALT), textInput("+")},
                  {ext(78)}},
        TypedCase{"RepeatedLetter",
                  {keyDown(SDL_SCANCODE_B, 'b'), textInput("b"),
                   keyDown(SDL_SCANCODE_B, 'b', 0, true), textInput("b")},
                  {"b", "b"}},
        // Text from an input method, without a key-down of its own.
        TypedCase{"TextAlone", {textInput("hi")}, {"h", "i"}},
        TypedCase{"KeysInOrder",
                  {keyDown(SDL_SCANCODE_X, 'x'), textInput("x"), keyUp(SDL_SCANCODE_X, 'x'),
                   keyDown(SDL_SCANCODE_UP, SDLK_UP), keyDown(SDL_SCANCODE_Y, 'y'), textInput("y")},
                  {"x", ext(72), "y"}},
        TypedCase{
            "ReleasesAreNoKeys", {keyUp(SDL_SCANCODE_A, 'a'), keyUp(SDL_SCANCODE_UP, SDLK_UP)}, {}},
        TypedCase{"WindowsKeyIsNoKey", {keyDown(SDL_SCANCODE_LGUI, SDLK_LGUI)}, {}}),
    [](const ::testing::TestParamInfo<TypedCase>& param) { return std::string(param.param.name); });

TEST(ModifierKeys, AloneAreReportedOncePerPress) {
  const std::pair<SDL_Scancode, SDL_Keycode> modifiers[] = {
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT}, {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL},   {SDL_SCANCODE_RCTRL, SDLK_RCTRL},
      {SDL_SCANCODE_LALT, SDLK_LALT},     {SDL_SCANCODE_RALT, SDLK_RALT}};
  for (const auto& [code, sym] : modifiers) {
    SCOPED_TRACE(SDL_GetScancodeName(code));
    // KMOD_LSHIFT is set for each of the six, so a modifier pressed while Shift is held must still
    // be reported as a modifier and not as a key.
    EXPECT_EQ(translated({keyDown(code, sym, KMOD_LSHIFT)}), std::vector<std::string>{"Modifier"});
    // A modifier held down can repeat like other keys; the repeat flag is what keeps it to one
    // event.
    EXPECT_TRUE(translated({keyDown(code, sym, KMOD_NONE, true)}).empty());
  }
}

TEST(LockKeys, AreReportedAsLockKeys) {
  for (SDL_Scancode code :
       {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK}) {
    // The sym is looked up in SDL's key map, as the list holds scancodes alone. No Ctrl is held
    // here: with it Num Lock would be a Pause request.
    EXPECT_EQ(translated({keyDown(code, SDL_GetKeyFromScancode(code))}),
              std::vector<std::string>{"LockKey"});
  }
}

TEST(Requests, CtrlPauseBreaksAndPauseOrCtrlNumLockPause) {
  // Either Ctrl turns Pause into Break, while Shift leaves it a Pause.
  EXPECT_EQ(translated({keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL)}),
            std::vector<std::string>{"Break"});
  EXPECT_EQ(translated({keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL)}),
            std::vector<std::string>{"Break"});
  EXPECT_EQ(translated({keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE)}),
            std::vector<std::string>{"Pause"});
  EXPECT_EQ(translated({keyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT)}),
            std::vector<std::string>{"Pause"});
  // Ctrl outranks the lock here: the same key without it gives LockKey.
  EXPECT_EQ(translated({keyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_LCTRL)}),
            std::vector<std::string>{"Pause"});
}

TEST(Requests, ClosingTheWindowOrQuittingIsClose) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // Window events share one type and the inner event field tells them apart, so the same type with
  // RESIZED must give nothing.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_RESIZED;
  EXPECT_EQ(translated({quit}), std::vector<std::string>{"Close"});
  EXPECT_EQ(translated({close}), std::vector<std::string>{"Close"});
  EXPECT_TRUE(translated({resized}).empty());
}

// A batch that ends owing a key's text makes the host look again for a
// moment; one that owes nothing lets it sleep until the server sends more.
struct OwedText {
  const char* name;
  std::vector<SDL_Event> batch;
  // What awaitsText should answer for the batch; true means that its last text key has no text
  // after it yet.
  bool owed;
};

void PrintTo(const OwedText& item, std::ostream* out) {
  *out << item.name;
}

class TextOwed : public ::testing::TestWithParam<OwedText> {};

TEST_P(TextOwed, OnlyWhenATextKeyEndsTheBatchWithoutItsText) {
  // The raw batch is passed without being translated, so the answer rests on its events alone.
  EXPECT_EQ(awaitsText(GetParam().batch), GetParam().owed);
}

// Keys that are settled by their key-down owe nothing: Ctrl or left Alt with a letter, an arrow,
// Enter, Shift. AltGr with a letter does owe, since its text is kept. Keypad 8 depends on
// KMOD_NUM, as without it the key is Up, while keypad plus owes even without that flag. Order
// within a batch matters: a release between A and its text changes nothing, but a B after A's text
// is a new debt, so one text doesn't clear the whole batch.
INSTANTIATE_TEST_SUITE_P(
    Batches, TextOwed,
    ::testing::Values(
        OwedText{"Empty", {}, false},
        OwedText{"LetterWithItsText", {keyDown(SDL_SCANCODE_A, 'a'), textInput("a")}, false},
        OwedText{"LetterAlone", {keyDown(SDL_SCANCODE_A, 'a')}, true},
        OwedText{"ShiftedDigitAlone", {keyDown(SDL_SCANCODE_1, '1', KMOD_LSHIFT)}, true},
        OwedText{"LetterThenItsTextLater",
                 {keyDown(SDL_SCANCODE_A, 'a'), keyUp(SDL_SCANCODE_A, 'a'), textInput("a")},
                 false},
        OwedText{"TextThenALetterAlone",
                 {keyDown(SDL_SCANCODE_A, 'a'), textInput("a"), keyDown(SDL_SCANCODE_B, 'b')},
                 true},
        OwedText{"CtrlLetter", {keyDown(SDL_SCANCODE_A, 'a', KMOD_LCTRL)}, false},
        OwedText{"LeftAltLetter", {keyDown(SDL_SCANCODE_A, 'a', KMOD_LALT)}, false},
        OwedText{"AltGrLetter", {keyDown(SDL_SCANCODE_Q, 'q', KMOD_RALT)}, true},
        OwedText{"Arrow", {keyDown(SDL_SCANCODE_UP, SDLK_UP)}, false},
        OwedText{"Enter", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, false},
        OwedText{"Shift", {keyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)}, false},
        OwedText{"KeypadDigitNumLockOn", {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM)}, true},
        OwedText{"KeypadDigitNumLockOff", {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8)}, false},
        OwedText{"KeypadPlus", {keyDown(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS)}, true}),
    [](const ::testing::TestParamInfo<OwedText>& item) { return std::string(item.param.name); });

}  // namespace
}  // namespace guyworld
