// The prompted line input on the headless host: what the screen shows while a
// line is typed and edited, and the answer taken from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/font.h"
#include "display/prompt.h"
#include "display/screen.h"
#include "support/game_harness.h"

namespace guyworld {
namespace {

using testing::GameHarness;

const std::string LOAD_PROMPT = "What file do you want to load?";  // 30 characters
// One-byte key strings: the letters' control codes, 3 for C and 21 (0x15) for U.
const std::string CTRL_C(1, '\x03');
const std::string CTRL_U(1, '\x15');

// Each entry is queued as one key, so a multi-byte string such as LEFT stays a single press and
// can stand in a list beside plain letters.
void script(HeadlessHost& host, const std::vector<std::string>& keys) {
  for (const std::string& key : keys)
    host.key(key);
}

// The prompt at row 3, column 20, as the loader asks: typing starts at column 50.
std::string askAtRow3(GameHarness& game, const std::string& prompt = LOAD_PROMPT) {
  // Declared outside the lambda and captured by reference, so the answer outlives the game call
  // that fills it.
  std::string answer;
  game.call([&] {
    setGraphicsMode();
    locate(3, 20);
    answer = promptLine(prompt);
  });
  return answer;
}

// Runs the prompt until the script is used up, leaving the line mid-typing.
void typeWithoutEnter(GameHarness& game, int colour = 15) {
  // The script holds no Enter, so promptLine cannot return: it asks for a key when none is left
  // and the program ends there. The screen then still shows the line as after the last key, marker
  // included. A failed ASSERT here returns from this helper only, and the calling test goes on.
  ProgramEnd ending = game.run([colour] {
    setGraphicsMode();
    setColor(colour);
    locate(3, 20);
    promptLine(LOAD_PROMPT);
  });
  ASSERT_EQ(ending.kind, EndingKind::KeysExhausted);
}

// Rows and columns count from 1, pixels from 0, hence the minus ones: cell (3, 53) starts 52 glyph
// widths from the left and 2 glyph heights from the top. A single lit pixel, from text or from a
// marker, makes the answer false.
bool cellIsBlack(const GameHarness& game, int row, int column) {
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      if (game.pixel((column - 1) * GLYPH_WIDTH + x, (row - 1) * GLYPH_HEIGHT + y) != 0) {
        return false;
      }
    }
  }
  return true;
}

// The cell shows `c` inverted: the glyph's pixels black, every other `colour`.
void expectMarkerOver(const GameHarness& game, int row, int column, char c, int colour) {
  // The cast keeps a character above 127 from becoming a negative index where char is signed.
  const auto& glyph = FONT_GLYPHS[static_cast<unsigned char>(c)];
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      // Each glyph byte is one pixel row with its leftmost pixel in the highest bit: x = 0 tests
      // 0x80, x = 3 tests 0x10.
      bool ink = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
      // Colour XOR colour is 0 and 0 XOR colour is the colour. This holds only when the text under
      // the marker was drawn in the marker's own colour, as in these tests.
      ASSERT_EQ(game.pixel((column - 1) * GLYPH_WIDTH + x, (row - 1) * GLYPH_HEIGHT + y),
                ink ? 0 : colour)
          << "pixel " << x << "," << y << " of row " << row << ", column " << column;
    }
  }
}

TEST(PromptLine, TypingStartsRightAfterThePromptAndEndsTheLine) {
  GameHarness game;
  game.host().type("abc").key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), "abc");
  // The 35 cells are the blank at column 19, 30 of prompt, 3 typed and the blank after them. The
  // outer two show that nothing was written to either side.
  EXPECT_EQ(game.text(3, 19, 35), " " + LOAD_PROMPT + "abc ");
  EXPECT_EQ(textRow(), 4);
  EXPECT_EQ(textColumn(), 1);
  // The typing marker is gone with the line.
  EXPECT_TRUE(cellIsBlack(game, 3, 53));
  EXPECT_EQ(game.host().beeps(), 0);
}

// From column 70 only 11 characters of the prompt fit. The other 19 go on at column 1 of row 4,
// followed by the typed text, so Enter leaves the cursor on row 5.
TEST(PromptLine, ThePromptIsWrittenWhereTheCursorStandsEvenWhenItDoesNotFit) {
  GameHarness game;
  game.host().type("xy").key(keys::ENTER);
  std::string answer;
  game.call([&] {
    setGraphicsMode();
    locate(3, 70);
    answer = promptLine(LOAD_PROMPT);
  });
  EXPECT_EQ(answer, "xy");
  EXPECT_EQ(game.text(3, 70, 11), LOAD_PROMPT.substr(0, 11));
  EXPECT_EQ(game.text(4, 1, 22), LOAD_PROMPT.substr(11) + "xy ");
  EXPECT_EQ(textRow(), 5);
}

TEST(PromptLine, APromptEndingInColumn80HasTypingStartOnTheNextRow) {
  GameHarness game;
  game.host().type("ab").key(keys::ENTER);
  // 61 characters from column 20 end in column 80 (20 + 61 - 1), the last cell of the row.
  const std::string prompt(61, 'P');
  std::string answer;
  game.call([&] {
    setGraphicsMode();
    locate(3, 20);
    answer = promptLine(prompt);
  });
  EXPECT_EQ(answer, "ab");
  EXPECT_EQ(game.text(3, 80, 1), "P");
  EXPECT_EQ(game.text(4, 1, 3), "ab ");
  EXPECT_EQ(textRow(), 5);
}

TEST(PromptLine, TheMarkerIsAnExclusiveOrBlockInTheForegroundColour) {
  // Two colours with different bits: a marker drawn in one fixed colour would pass for one of them
  // and fail for the other.
  for (int colour : {15, 4}) {
    SCOPED_TRACE(colour);
    {
      GameHarness game;
      game.host().type("ab");
      typeWithoutEnter(game, colour);
      EXPECT_EQ(game.text(3, 50, 2), "ab");
      EXPECT_EQ(textColourAt(game.pixels(), 3, 50), colour);
      // At the end of the text the marker covers an empty cell.
      expectMarkerOver(game, 3, 52, ' ', colour);
    }
    {
      // A second game with the cursor moved back onto the b. The cell at column 52, where the
      // marker stood after typing, must be black again.
      GameHarness game;
      game.host().type("ab").key(keys::LEFT);
      typeWithoutEnter(game, colour);
      expectMarkerOver(game, 3, 51, 'b', colour);
      EXPECT_TRUE(cellIsBlack(game, 3, 52));
    }
  }
}

TEST(PromptLine, KeysTypedBeforeTheCallAreTakenInOrder) {
  GameHarness game;
  game.host().typeAhead("x").typeAhead("y").typeAhead(keys::ENTER);
  std::string answer;
  game.call([&] {
    setGraphicsMode();  // its break check files the typed-ahead keys
    locate(3, 20);
    answer = promptLine(LOAD_PROMPT);
  });
  EXPECT_EQ(answer, "xy");
}

// One editing session: the keys pressed without the final Enter, which the test adds itself, and
// what must come of them.
struct EditCase {
  const char* name;
  std::vector<std::string> keys;
  // At most 31 characters, the cells from column 50 to 80: the test pads with 31 minus this
  // length, which would wrap round to a huge unsigned count for a longer text.
  std::string shown;   // row 3 from column 50 after the line is done
  // Differs from the shown text where blanks stand at its ends: Right pressed twice after "a"
  // shows "a" and two blanks, but the answer is "a".
  std::string answer;  // what promptLine returns
  // A case that leaves this out demands silence, so an unexpected beep fails it.
  int beeps = 0;
};

class Editing : public ::testing::TestWithParam<EditCase> {};

TEST_P(Editing, ShowsTheLineAndReturnsTheAnswer) {
  const EditCase& edit = GetParam();
  GameHarness game;
  script(game.host(), edit.keys);
  game.host().key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), edit.answer);
  // The rest of the row is blank: a shorter line leaves nothing behind.
  EXPECT_EQ(game.text(3, 50, 31), edit.shown + std::string(31 - edit.shown.size(), ' '));
  // Edits at the start of the line, such as Backspace after Home, must not reach into the prompt.
  EXPECT_EQ(game.text(3, 20, 30), LOAD_PROMPT);
  EXPECT_EQ(game.host().beeps(), edit.beeps);
}

using namespace keys;

// Tab stops count from the first typed character, not from the screen's edge: after "ab" a Tab
// adds 6 blanks, and after 8 characters a whole 8. Cursor keys end inserting, which a following X
// shows by replacing a letter: "a b" with Home, Insert, Ctrl+Right and X gives "a X", not "a Xb".
// Backspace and keys without a meaning leave inserting on. The names become parts of test names,
// so each must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        EditCase{"OverwriteIsTheStartMode", {"a", "b", "c", LEFT, LEFT, "X"}, "aXc", "aXc"},
        EditCase{"InsertSwitchesToInserting",
                 {"a", "b", "c", LEFT, LEFT, INSERT, "X", "Y"},
                 "aXYbc",
                 "aXYbc"},
        EditCase{"InsertTwiceIsOverwritingAgain",
                 {"a", "b", "c", HOME, INSERT, INSERT, "X"},
                 "Xbc",
                 "Xbc"},
        EditCase{"LeftEndsInserting", {"a", "b", "c", INSERT, LEFT, "X"}, "abX", "abX"},
        EditCase{"HomeEndsInserting", {"a", "b", INSERT, HOME, "X"}, "Xb", "Xb"},
        EditCase{"BackspaceDeletesLeftOfTheCursor", {"a", "b", "c", LEFT, BACKSPACE}, "ac", "ac"},
        EditCase{"BackspaceAtTheEnd", {"a", "b", "c", BACKSPACE, BACKSPACE}, "a", "a"},
        EditCase{"BackspaceAtTheStartDoesNothing", {"a", "b", HOME, BACKSPACE}, "ab", "ab"},
        EditCase{"BackspaceKeepsInserting",
                 {"a", "c", LEFT, INSERT, "b", BACKSPACE, "b", "b"},
                 "abbc",
                 "abbc"},
        EditCase{
            "DeleteTakesTheCharacterUnderTheCursor", {"a", "b", "c", HOME, DELETE_KEY}, "bc", "bc"},
        EditCase{"DeleteAtTheEndDoesNothing", {"a", "b", DELETE_KEY}, "ab", "ab"},
        EditCase{"RightMovesOverTheText", {"a", "b", "c", HOME, RIGHT, "X"}, "aXc", "aXc"},
        EditCase{"RightAtTheEndAddsABlank", {"a", "b", RIGHT, RIGHT, "c"}, "ab  c", "ab  c"},
        EditCase{"RightAtTheEndLeavesTrailingBlanks", {"a", RIGHT, RIGHT}, "a  ", "a"},
        EditCase{"HomeAndEnd", {"b", "c", HOME, "a", END, "d"}, "acd", "acd"},
        EditCase{"CtrlLeftGoesToTheStartOfTheWord",
                 {"o", "n", "e", " ", "t", "w", "o", CTRL_LEFT, "X"},
                 "one Xwo",
                 "one Xwo"},
        EditCase{"CtrlLeftTwiceGoesToThePreviousWord",
                 {"o", "n", "e", " ", " ", "t", "w", "o", CTRL_LEFT, CTRL_LEFT, "X"},
                 "Xne  two",
                 "Xne  two"},
        EditCase{"CtrlLeftFromInsideAWord",
                 {"o", "n", "e", " ", "t", "w", "o", LEFT, CTRL_LEFT, "X"},
                 "one Xwo",
                 "one Xwo"},
        EditCase{"CtrlRightGoesToTheNextWord",
                 {"o", "n", "e", " ", " ", "t", "w", "o", HOME, CTRL_RIGHT, "X"},
                 "one  Xwo",
                 "one  Xwo"},
        EditCase{"CtrlRightFromTheLastWordGoesToTheEnd",
                 {"o", "n", "e", " ", "t", "w", "o", HOME, CTRL_RIGHT, CTRL_RIGHT, "X"},
                 "one twoX",
                 "one twoX"},
        EditCase{
            "CtrlRightEndsInserting", {"a", " ", "b", HOME, INSERT, CTRL_RIGHT, "X"}, "a X", "a X"},
        EditCase{"CtrlEndDeletesToTheEnd",
                 {"a", "b", "c", "d", "e", HOME, RIGHT, RIGHT, CTRL_END},
                 "ab",
                 "ab"},
        EditCase{"TabWritesBlanksToTheNextEighth", {"a", "b", TAB, "c"}, "ab      c", "ab      c"},
        EditCase{"TabFromAnEighthGoesAWholeEight",
                 {"a", "b", "c", "d", "e", "f", "g", "h", TAB, "i"},
                 "abcdefgh        i",
                 "abcdefgh        i"},
        EditCase{"TabOverwritesInOverwriteMode",
                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", HOME, TAB, "y"},
                 "        yj",
                 "yj"},
        EditCase{"TabInsertsInInsertMode", {"a", "b", HOME, INSERT, TAB}, "        ab", "ab"},
        EditCase{"EscapeErasesTheTypedText", {"a", "b", "c", ESCAPE, "d"}, "d", "d"},
        EditCase{"CtrlUErasesTheTypedText", {"a", "b", "c", LEFT, CTRL_U, "d"}, "d", "d"},
        EditCase{"AKeyWithoutAMeaningBeepsAndChangesNothing",
                 {"a", F1, UP, DOWN, std::string(1, '\x01'), std::string(1, '\x7f'), "b"},
                 "ab",
                 "ab",
                 5},
        EditCase{"AKeyWithoutAMeaningKeepsInserting",
                 {"a", "c", LEFT, INSERT, F1, "b"},
                 "abc",
                 "abc",
                 1}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// Characters of a long line, different enough to show where each one went.
std::string longText(std::size_t length) {
  // The letters repeat every 26, and 80 is not a multiple of 26, so text that lands one row off
  // shows other letters: "a" at index 0, "c" at index 80.
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(PromptLine, TakesAt255CharactersAndWrapsPastColumn80) {
  const std::string text = longText(255);
  GameHarness game;
  game.host().type(text).key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), text);
  EXPECT_EQ(game.host().beeps(), 0);
  // From column 50 of row 3: 31 characters, two whole rows, then 64.
  EXPECT_EQ(game.text(3, 50, 31), text.substr(0, 31));
  EXPECT_EQ(game.text(4, 1, 80), text.substr(31, 80));
  EXPECT_EQ(game.text(5, 1, 80), text.substr(111, 80));
  // 31 + 80 + 80 characters fill rows 3 to 5, so the last 64 start at index 191. The extra blank
  // shows that the marker's cell was cleared.
  EXPECT_EQ(game.text(6, 1, 65), text.substr(191) + " ");
  EXPECT_EQ(textRow(), 7);
  EXPECT_EQ(textColumn(), 1);
}

TEST(PromptLine, EveryKeyThatWouldGoPast255CharactersBeeps) {
  const std::string text = longText(255);
  // Each refused key is followed by proof that nothing changed.
  GameHarness game;
  // At the end of the full line X, Right and Tab would each add a character, so that is three
  // beeps. After Home and Insert, which are silent, Y and Tab would push the text along, which
  // makes five.
  game.host().type(text).key("X").key(keys::RIGHT).key(keys::TAB);
  game.host().key(keys::HOME).key(keys::INSERT).key("Y").key(keys::TAB).key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), text);
  EXPECT_EQ(game.host().beeps(), 5);
  EXPECT_EQ(game.text(6, 1, 65), text.substr(191) + " ");
}

TEST(PromptLine, At255CharactersOverwritingStillWorks) {
  std::string text = longText(255);
  GameHarness game;
  game.host().type(text).key(keys::LEFT).key("Z").key(keys::HOME).key("Z").key(keys::ENTER);
  // Changed only after the original letters were queued. Done earlier, the Z's would be typed from
  // the start and the test would say nothing about overwriting.
  text.front() = 'Z';
  text.back() = 'Z';
  EXPECT_EQ(askAtRow3(game), text);
  EXPECT_EQ(game.host().beeps(), 0);
  EXPECT_EQ(game.text(6, 64, 1), "Z");
}

TEST(PromptLine, ShorteningAWrappedLineBlanksWhatItLeft) {
  // 120 characters cover 31 cells of row 3, all of row 4 and 9 cells of row 5 before Ctrl+End
  // removes them.
  const std::string text = longText(120);
  GameHarness game;
  game.host().type(text).key(keys::HOME).key(keys::CTRL_END).type("ok").key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), "ok");
  EXPECT_EQ(game.text(3, 50, 31), "ok" + std::string(29, ' '));
  EXPECT_EQ(game.text(4, 1, 80), std::string(80, ' '));
  // The line ends after the text that is left.
  EXPECT_EQ(textRow(), 4);
}

struct AnswerCase {
  std::string typed;
  std::string answer;
  // True when the line must be typed again. The answer beside it is then only the part taken
  // before the fault, and promptLine does not return it.
  bool refused;
};

// Used for takeAnswer alone and for the whole prompt. Blanks around an answer go, blanks inside
// quotes stay. A quote counts only at the start, so ab"cd" keeps its quotes, and an unclosed one
// runs to the end of the line. A comma outside quotes, or anything but blanks after the closing
// quote, refuses the line.
const std::vector<AnswerCase> ANSWERS = {
    {"", "", false},
    {"     ", "", false},
    {"abc", "abc", false},
    {"   abc   ", "abc", false},
    {"a b  c", "a b  c", false},
    {"\"a,b\"", "a,b", false},
    {"  \"  x y  \"   ", "  x y  ", false},
    {"\"unclosed, with comma", "unclosed, with comma", false},
    {"\"\"", "", false},
    {"ab\"cd\"", "ab\"cd\"", false},
    {"..\\dir/name.dat", "..\\dir/name.dat", false},
    {"a,b", "a", true},
    {"abc,", "abc", true},
    {"abc  , ", "abc", true},
    {",", "", true},
    {"\"ab\"c", "ab", true},
    {"\"ab\" ,", "ab", true},
};

TEST(TakeAnswer, FollowsTheRulesForQuotesCommasAndBlanks) {
  for (const AnswerCase& answer : ANSWERS) {
    SCOPED_TRACE("typed: [" + answer.typed + "]");
    TypedAnswer taken = takeAnswer(answer.typed);
    EXPECT_EQ(taken.text, answer.answer);
    EXPECT_EQ(taken.refused, answer.refused);
  }
  // Tabs are skipped before the answer like blanks.
  EXPECT_EQ(takeAnswer("\t \tabc").text, "abc");
  EXPECT_FALSE(takeAnswer("\t\t").refused);
  EXPECT_EQ(takeAnswer("\t\t").text, "");
}

TEST(PromptLine, ReturnsTheAnswerTakenFromTheTypedLine) {
  for (const AnswerCase& answer : ANSWERS) {
    SCOPED_TRACE("typed: [" + answer.typed + "]");
    GameHarness game;
    game.host().type(answer.typed).key(keys::ENTER);
    // A refused line is asked for again, so the script needs a second one; without it the keys
    // would run out before promptLine returned.
    if (answer.refused) game.host().type("next").key(keys::ENTER);
    EXPECT_EQ(askAtRow3(game), answer.refused ? "next" : answer.answer);
    EXPECT_EQ(game.text(5, 1, 15), answer.refused ? "Redo from start" : std::string(15, ' '));
  }
}

TEST(PromptLine, ARefusedAnswerIsAskedForAgainThreeRowsBelow) {
  GameHarness game;
  game.host().type("a,b").key(keys::ENTER).type("x").key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), "x");
  EXPECT_EQ(game.text(3, 20, 34), LOAD_PROMPT + "a,b ");
  EXPECT_EQ(game.text(4, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.text(5, 1, 16), "Redo from start ");
  // The repeated prompt starts at column 1, not at column 20 where the first one stood.
  EXPECT_EQ(game.text(6, 1, 32), LOAD_PROMPT + "x ");
  EXPECT_EQ(textRow(), 7);
}

TEST(PromptLine, ARefusedWrappedAnswerIsAskedForBelowItsLastRow) {
  GameHarness game;
  // The 42 characters take 31 cells of row 3 and 11 of row 4, so the message comes on row 6 and
  // the prompt on row 7. The second Enter gives an empty line, which is accepted.
  game.host().type(longText(40) + ",b").key(keys::ENTER).key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), "");
  EXPECT_EQ(game.text(6, 1, 15), "Redo from start");
  EXPECT_EQ(game.text(7, 1, 30), LOAD_PROMPT);
}

TEST(PromptLine, RefusedAnswersScrollTheScreenAtTheBottomOfTheScrollingArea) {
  // Prompts at rows 3, 6, ..., 27; the tenth refusal is asked at the bottom row.
  GameHarness game;
  for (int i = 0; i < 10; ++i)
    game.host().type("r" + std::to_string(i) + ",x").key(keys::ENTER);
  game.host().type("ok").key(keys::ENTER);
  std::string answer;
  game.call([&] {
    setGraphicsMode();
    locate(30, 1);
    // Row 30 lies outside the scrolling area, so this text must still be in place after all the
    // scrolls.
    printLine("below the scrolling area");
    locate(3, 20);
    answer = promptLine(LOAD_PROMPT);
  });
  EXPECT_EQ(answer, "ok");
  // The last three rows: the tenth refusal, its "Redo from start", the answer;
  // the Enter of the answer moved them all up by one.
  EXPECT_EQ(game.text(25, 1, 35), LOAD_PROMPT + "r9,x ");
  EXPECT_EQ(game.text(26, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.text(27, 1, 16), "Redo from start ");
  EXPECT_EQ(game.text(28, 1, 33), LOAD_PROMPT + "ok ");
  EXPECT_EQ(game.text(29, 1, 80), std::string(80, ' '));
  EXPECT_EQ(textRow(), 29);
  // The ninth refusal, asked at row 27, and above it the first, asked at row 3.
  EXPECT_EQ(game.text(22, 1, 35), LOAD_PROMPT + "r8,x ");
  // This message was written on row 29 and moved up by the five scrolls.
  EXPECT_EQ(game.text(24, 1, 15), "Redo from start");
  // Five scrolls in all: the first prompt went off the top.
  EXPECT_EQ(game.text(1, 1, 35), LOAD_PROMPT + "r1,x ");
  EXPECT_EQ(game.text(30, 1, 24), "below the scrolling area");
}

TEST(PromptLine, TypingPastTheBottomRowScrollsTheLineUp) {
  const std::string text = longText(100);
  GameHarness game;
  game.host().type(text).key(keys::ENTER);
  std::string answer;
  game.call([&] {
    setGraphicsMode();
    locate(29, 1);
    answer = promptLine("> ");
  });
  EXPECT_EQ(answer, text);
  // The line ran from row 29 onto the next row; Enter scrolled once more.
  EXPECT_EQ(game.text(27, 1, 80), "> " + text.substr(0, 78));
  // The prompt's 2 characters leave room for 78 on the first row. The other 22 and a cleared cell
  // make 23.
  EXPECT_EQ(game.text(28, 1, 23), text.substr(78) + " ");
  EXPECT_EQ(textRow(), 29);
}

TEST(PromptLine, EscapeKeepsThePromptAndTypingStartsAgainAfterIt) {
  GameHarness game;
  // The 90 characters reach 59 cells into row 4, so Escape has to blank a second row too.
  game.host().type(longText(90)).key(keys::ESCAPE).type("new");
  typeWithoutEnter(game);
  EXPECT_EQ(game.text(3, 20, 33), LOAD_PROMPT + "new");
  EXPECT_EQ(game.text(4, 1, 80), std::string(80, ' '));
  expectMarkerOver(game, 3, 53, ' ', 15);
}

TEST(PromptLine, CtrlCEndsTheProgramWithBreak) {
  GameHarness game;
  // The x answers "Hit any key to return to system"; the empty script at the end shows that it was
  // consumed.
  game.host().type("ab").key(CTRL_C).key("x");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    locate(3, 20);
    promptLine(LOAD_PROMPT);
  });
  EXPECT_EQ(ending.kind, EndingKind::Break);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(game.text(3, 50, 9), "ab*Break*");
  EXPECT_EQ(game.text(4, 1, 31), "Hit any key to return to system");
  EXPECT_TRUE(game.host().scriptEmpty());
  EXPECT_TRUE(game.host().restored());
}

TEST(PromptLine, CtrlBreakWhileTypingEndsTheProgramWithBreak) {
  GameHarness game;
  game.host().type("ab").idle().breakRequest().key("x");
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    locate(3, 20);
    promptLine(LOAD_PROMPT);
  });
  EXPECT_EQ(ending.kind, EndingKind::Break);
  EXPECT_EQ(game.text(3, 50, 9), "ab*Break*");
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(PromptLine, ABreakRequestedBeforeTheCallEndsItBeforeThePrompt) {
  GameHarness game;
  game.host().breakRequest().key("x");
  // Nothing before promptLine makes a break check, so only its own can act.
  ProgramEnd ending = game.run([] { promptLine(LOAD_PROMPT); });
  EXPECT_EQ(ending.kind, EndingKind::Break);
  EXPECT_EQ(game.text(1, 1, 8), "*Break* ");
}

TEST(PromptLine, PauseWhileTypingHoldsAndTheKeyThatResumesIsDropped) {
  GameHarness game;
  // The p only ends the pause. Were it kept as typing, the answer would be "apb".
  game.host().type("a").pauseRequest().key("p").type("b").key(keys::ENTER);
  EXPECT_EQ(askAtRow3(game), "ab");
}

}  // namespace
}  // namespace guyworld
