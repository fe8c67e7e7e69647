// The numbered text files: numbers in and bytes out, bytes in and numbers
// out, and every failure as the report on the screen and the bytes on disk.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "display/screen.h"
#include "files/sha256.h"
#include "support/game_harness.h"
#include "support/timed_request.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;

// The last line of a report, 31 characters long, which is why the tests read 31 columns for it. It
// stands on row 4 after a fatal error and on row 2 after a break.
const std::string REPORT_END = "Hit any key to return to system";

// ---- Writing ----------------------------------------------------------------

std::string bytesWritten(const std::vector<float>& numbers) {
  // The game opens "out.dat" by a bare name and the test reads it back through the folder, so the
  // folder has to be there before the game runs and outlive it.
  TempFolder folder;
  GameHarness game;
  game.call([&] {
    openForOutput(2, "out.dat");
    for (float number : numbers)
      writeNumberLine(2, number);
    closeFile(2);
  });
  return folder.read("out.dat");
}

struct WriteCase {
  float number;
  std::string bytes;
};

// A number that is not negative gets a blank where the minus would stand, and a fraction has no
// zero before its point. Up to seven digits are written plainly: 9999999 stays as it is, 12345678
// is rounded to 1.234568E+07. The same limit holds after the point: .0000001 fits in seven places,
// while 0.00000015 needs eight and becomes 1.5E-07. Negative zero loses its sign.
TEST(WriteNumberLine, WritesTheSignTheShortestFormABlankAndTheLineEnd) {
  const std::vector<WriteCase> cases = {
      {0.0f, " 0 \r\n"},
      {2.0f, " 2 \r\n"},
      {6.0f, " 6 \r\n"},
      {-1.0f, "-1 \r\n"},
      {10.0f, " 10 \r\n"},
      {-32768.0f, "-32768 \r\n"},
      {0.5f, " .5 \r\n"},
      {-0.5f, "-.5 \r\n"},
      {2.5f, " 2.5 \r\n"},
      {0.1f, " .1 \r\n"},
      {123.456f, " 123.456 \r\n"},
      {1.0f / 3.0f, " .3333333 \r\n"},
      {2.0f / 3.0f, " .6666667 \r\n"},
      {1234567.0f, " 1234567 \r\n"},
      {9999999.0f, " 9999999 \r\n"},
      {12345678.0f, " 1.234568E+07 \r\n"},
      {10000000.0f, " 1E+07 \r\n"},
      {1e15f, " 1E+15 \r\n"},
      {FLT_MAX, " 3.402823E+38 \r\n"},
      {0.0000001f, " .0000001 \r\n"},
      {0.00000015f, " 1.5E-07 \r\n"},
      {0.01234567f, " 1.234567E-02 \r\n"},
      {1e-10f, " 1E-10 \r\n"},
      {-1e-10f, "-1E-10 \r\n"},
      {-0.0f, " 0 \r\n"},
  };
  for (const WriteCase& write : cases) {
    SCOPED_TRACE(write.number);
    EXPECT_EQ(bytesWritten({write.number}), write.bytes);
  }
}

// A file without numbers stays at zero bytes: no end mark is written when it is closed.
TEST(WriteNumberLine, LinesFollowOneAnotherWithNothingAtTheEnd) {
  EXPECT_EQ(bytesWritten({1, 2, 3}), " 1 \r\n 2 \r\n 3 \r\n");
  EXPECT_EQ(bytesWritten({}), "");
}

// The lines are five bytes each, 25000 in all. The values repeat every seven lines, so a line lost
// or written twice shifts the pattern and shows up in the comparison.
TEST(WriteNumberLine, ManyLinesPassThroughTheBufferWhole) {
  std::vector<float> numbers;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    numbers.push_back(static_cast<float>(i % 7));
    expected += " " + std::to_string(i % 7) + " \r\n";
  }
  EXPECT_EQ(bytesWritten(numbers), expected);
}

TEST(OpenForOutput, EmptiesAnExistingFile) {
  TempFolder folder;
  folder.write("old.dat", "old content");
  GameHarness game;
  game.call([] {
    openForOutput(2, "old.dat");
    closeFile(2);
  });
  EXPECT_TRUE(folder.exists("old.dat"));
  EXPECT_EQ(folder.read("old.dat"), "");
}

TEST(OpenForOutput, CreatesTheFileWithTheUsualPermissions) {
  TempFolder folder;
  // The mask decides the bits of a new file, so it is fixed here: 0666 less 022 gives the 0644
  // expected below.
  mode_t old = umask(022);
  GameHarness game;
  game.call([] {
    openForOutput(2, "new.dat");
    closeFile(2);
  });
  // The mask belongs to the whole process. It is put back before the ASSERT, which would leave the
  // test on a failure.
  umask(old);
  struct stat info {};
  ASSERT_EQ(stat((folder / "new.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// ---- Reading ----------------------------------------------------------------

// Reads `count` numbers from a file holding `bytes`; then one more read is
// expected to end the program with "Input past end of file" when `ends`.
struct ReadCase {
  std::string bytes;
  std::vector<float> numbers;
};

// Makes the bytes of a case readable in a failure message, where a bare carriage return or the
// byte 26 would not show.
std::string visible(const std::string& bytes) {
  std::string out;
  for (const char character : bytes) {
    // Where char is signed, a byte above 127 would be negative; this way it counts as 128 to 255.
    const auto c = static_cast<unsigned char>(character);
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + std::to_string(c);
    }
  }
  return out;
}

// The numbers read until the file ends; the end must be "Input past end of file".
std::vector<float> readUntilTheEnd(const std::string& bytes, std::size_t limit = 16) {
  TempFolder folder;
  folder.write("in.dat", bytes);
  GameHarness game;
  // The fatal error's report waits for a key before the run can end.
  game.host().key("x");
  std::vector<float> numbers;
  // The numbers live outside the run, so those read before the error survive it. The read that
  // fails does not return, so it adds nothing.
  ProgramEnd ending = game.run([&] {
    openForInput(1, "in.dat");
    // The limit stops a reader that never finds the end: after 16 numbers the body returns, and
    // the checks on the ending fail instead of the test hanging.
    while (numbers.size() < limit)
      numbers.push_back(readNumber(1));
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  EXPECT_EQ(ending.message, "Input past end of file");
  return numbers;
}

// Leading blanks are skipped, then a field runs to a blank, a comma, a carriage return or the end
// of the file. An empty field counts as 0, and so does text that starts with no number. In "1 ,,2"
// the first comma ends the 1 and the second ends an empty field, which gives 1, 0, 2. A line feed
// right after a carriage return belongs to the line end. Blanks alone make no field, so the first
// read of such a file is already past its end.
TEST(ReadNumber, TakesOneFieldAtATime) {
  const std::vector<ReadCase> cases = {
      {" 0 \r\n", {0}},
      {" 2 \r\n 4 \r\n", {2, 4}},
      {"-1 \r\n", {-1}},
      {"12abc \r\n", {12}},
      {"12abc", {12}},
      {"\r\n", {0}},
      {"\r\n\r\n5\r\n", {0, 0, 5}},
      {" 3 , 4", {3, 4}},
      {"1,2,3", {1, 2, 3}},
      {"1 2  3", {1, 2, 3}},
      {",,", {0, 0}},
      {"1 x", {1, 0}},
      // A line feed without a carriage return is text, not a separator.
      {" 3 \n 4 \n", {3, 0, 4, 0}},
      {"3\n4", {3}},
      // Blanks after a field, then one comma or carriage return ends it.
      {"1   \r\n2", {1, 2}},
      {"1  ,2", {1, 2}},
      {"1 ,,2", {1, 0, 2}},
      {"1 \r\r\n2", {1, 0, 2}},
      {"1\r\r\n", {1, 0}},
      {"1\r\n\n2", {1, 2}},
      {"1 \n2", {1, 2}},
      // The byte 26 ends the file wherever it stands.
      {"1\x1a 2 \r\n", {1}},
      {" 5 \r\n\x1a", {5}},
      {"\x1a 5", {}},
      {"", {}},
      {"    ", {}},
      {" 7 \r\n    ", {7}},
      // Only byte 32 is a blank; tabs and line feeds lead the number's text.
      {"\t5", {5}},
      {"\n7", {7}},
      {"\t\n 8", {0, 8}},
  };
  for (const ReadCase& read : cases) {
    SCOPED_TRACE("bytes: " + visible(read.bytes));
    EXPECT_EQ(readUntilTheEnd(read.bytes), read.numbers);
  }
}

struct TextCase {
  std::string text;
  float number;
};

// The longest beginning that forms a number counts and the rest is ignored: "1.2.3" gives 1.2, and
// "1E+" gives 1 because an exponent without digits is dropped. D marks an exponent just as E does.
// After &H come hexadecimal digits and after &O octal ones, so "&O78" stops before the 8 and gives
// 7.
TEST(ReadNumber, TheFieldsTextBecomesASinglePrecisionNumber) {
  // From 16777216 on, single precision holds just the even numbers, and a tie goes to the even
  // significand: 16777217 falls to 16777216, 16777219 rises to 16777220. One more digit above zero
  // breaks the tie however far behind it stands, so 16777217, 300 zeros and a 1 with E-301 give
  // 16777218. The long &H cases ask the same of hexadecimal digits.
  const std::vector<TextCase> cases = {
      {"+5", 5},
      {"-5", -5},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"5.", 5},
      {"007", 7},
      {"0.1", 0.1f},
      {"2.4", 2.4f},
      {"1.5E3", 1500},
      {"1.5e3", 1500},
      {"1.5D3", 1500},
      {"1.5d+3", 1500},
      {"25E-1", 2.5f},
      {"1E", 1},
      {"1E+", 1},
      {"1E-x", 1},
      {"E5", 0},
      {".E5", 0},
      {"-", 0},
      {"+-5", 0},
      {"1.2.3", 1.2f},
      {"1e5e6", 1e5f},
      {"1-2", 1},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", 65535},
      {"&O17", 15},
      {"&o17", 15},
      {"&O78", 7},
      {"-&H10", -16},
      {"&H", 0},
      {"&O8", 0},
      {"&HG", 0},
      {"&12", 0},
      {"123456789", 123456792.0f},
      {"16777217", 16777216.0f},
      {"16777219", 16777220.0f},
      {"3.4028235E38", FLT_MAX},
      {"-3.4028235E38", -FLT_MAX},
      {"1E-50", 0},
      {"1.4E-45", 1.4e-45f},
      {"0E99999999999", 0},
      {"1E-99999999999", 0},
      {"-0", 0},
      {"-1E-46", 0},
      // Far more digits than single precision holds; the last one still rounds.
      {"&H1" + std::string(24, '0') + "1", std::ldexp(1.0f, 100)},
      {"&HFFFFFF" + std::string(24, '0'), std::ldexp(float{0xFFFFFF}, 96)},
      {"&H1000001" + std::string(24, '0'), std::ldexp(1.0f, 120)},
      {"&H1000001" + std::string(23, '0') + "1", std::ldexp(1.0f + 0x1p-23f, 120)},
      {"0." + std::string(100, '0') + "1E101", 1},
      {"16777217" + std::string(300, '0') + "E-300", 16777216.0f},
      {"16777217" + std::string(300, '0') + "1E-301", 16777218.0f},
  };
  for (const TextCase& text : cases) {
    SCOPED_TRACE("text: " + text.text);
    std::vector<float> numbers = readUntilTheEnd(text.text + " \r\n");
    // Exactly one number: the text must not be split into two fields, nor the line end after it be
    // read as another.
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0], text.number);
    // The comparison above takes -0 and 0 as equal, so the sign is checked by itself; "-0" and
    // "-1E-46" must both come out as plain zero.
    EXPECT_FALSE(std::signbit(numbers[0]) && numbers[0] == 0) << "negative zero";
  }
}

// Ends the program with a fatal error; returns the ending.
ProgramEnd runToReport(GameHarness& game, const std::function<void()>& body) {
  // Scripted before the run, because the report that ends it waits for a key.
  game.host().key("x");
  return game.run([&] {
    // The rows that expectReport checks count from the cursor's place after this call. A body that
    // printed something or moved the cursor elsewhere would shift them.
    setGraphicsMode();
    body();
  });
}

// The report at row 1: a line end, the message on row 2, the ending on row 4.
void expectReport(GameHarness& game, const ProgramEnd& ending, const std::string& message) {
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  // A fatal error still ends with status 0, so a test has to look at the kind of the ending to
  // tell it from a normal one.
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.message, message);
  // One column more than the message is read, so a longer message with the same beginning fails
  // too.
  EXPECT_EQ(game.text(2, 1, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(game.text(3, 1, 80), std::string(80, ' '));
  EXPECT_EQ(game.text(4, 1, 31), REPORT_END);
  // An empty script shows that the report did take its key.
  EXPECT_TRUE(game.host().scriptEmpty());
}

TEST(ReadNumber, ANumberTooLargeForSinglePrecisionIsOverflow) {
  // The largest single precision number lies just below 2^128. The hexadecimal text is 2^160 and
  // the octal one 4 * 8^43 = 2^131, so both are beyond it without any exponent.
  for (std::string text :
       std::vector<std::string>{"3.5E38", "1E39", "-1E39", "1E99999999999",
                                "&H1" + std::string(40, '0'), "&O4" + std::string(43, '0')}) {
    SCOPED_TRACE(text);
    TempFolder folder;
    folder.write("big.dat", " 1 \r\n " + text + " \r\n");
    GameHarness game;
    float first = 0;
    ProgramEnd ending = runToReport(game, [&] {
      openForInput(1, "big.dat");
      // A good number comes first, to show that the error belongs to the read of the second field
      // and not to the opening of the file.
      first = readNumber(1);
      readNumber(1);
    });
    EXPECT_EQ(first, 1);
    expectReport(game, ending, "Overflow");
  }
}

TEST(ReadNumber, AFieldOfMillionsOfDigitsIsReadAsItGoes) {
  // Long enough that a reader which gathers digits in a small buffer, or counts them in a narrow
  // type, would give itself away.
  const std::size_t length = 10'000'000;
  struct Case {
    std::string head;
    char fill;
    std::string tail;
    float number;
    bool overflow;
  };
  // The ten million ones with E-9999990 keep ten digits before the point, which gives 1111111111.
  // Zeros in front of the 5 change nothing, zeros between the point and the 1 push the value down
  // to 0, and the text after 42 is passed over.
  const std::vector<Case> cases = {
      {"", '0', "5", 5, false},
      {"", '1', "", 0, true},
      {".", '0', "1", 0, false},
      {"1.", '0', "1", 1, false},
      {"", '1', "E-9999990", 1111111111.0f, false},
      {"42", 'x', "", 42, false},
  };
  for (const Case& big : cases) {
    SCOPED_TRACE(big.head + big.fill + big.tail);
    TempFolder folder;
    folder.write("long.dat", big.head + std::string(length, big.fill) + big.tail + "\r\n 3 \r\n");
    GameHarness game;
    std::vector<float> numbers;
    ProgramEnd ending = runToReport(game, [&] {
      openForInput(1, "long.dat");
      numbers.push_back(readNumber(1));
      numbers.push_back(readNumber(1));
      readNumber(1);
    });
    if (big.overflow) {
      expectReport(game, ending, "Overflow");
      // The first read ends the program, so nothing was added.
      EXPECT_TRUE(numbers.empty());
    } else {
      expectReport(game, ending, "Input past end of file");
      // The 3 from the next line proves that the long field was taken to its very end.
      EXPECT_EQ(numbers, (std::vector<float>{big.number, 3}));
    }
  }
}

TEST(ReadNumber, AtTheEndOfTheFileEndsTheProgramWithTheReport) {
  TempFolder folder;
  folder.write("short.dat", " 1 \r\n");
  GameHarness game;
  ProgramEnd ending = runToReport(game, [] {
    // Puts the cursor at the top left corner, where the rows in expectReport start counting.
    locate(1, 1);
    openForInput(1, "short.dat");
    readNumber(1);
    readNumber(1);
  });
  expectReport(game, ending, "Input past end of file");
  EXPECT_TRUE(game.host().restored());
}

// ---- Opening and closing --------------------------------------------------------

TEST(CloseFile, OfANumberThatIsNotOpenDoesNothing) {
  GameHarness game;
  game.call([] {
    // 1 and 255 are usable numbers that are not open; 0 and 256 lie outside the range. Opening the
    // last two is an error, while closing them is not.
    closeFile(1);
    closeFile(255);
    closeFile(0);
    closeFile(256);
    closeAllFiles();
  });
}

TEST(CloseFile, LetsTheNumberBeOpenedAgain) {
  TempFolder folder;
  GameHarness game;
  std::vector<float> numbers;
  game.call([&] {
    openForOutput(2, "again.dat");
    writeNumberLine(2, 4);
    closeFile(2);
    // The same number now changes from writing to reading, which works because the close before it
    // gave up the old mode as well.
    openForInput(2, "again.dat");
    numbers.push_back(readNumber(2));
    closeFile(2);
    // Opening for output empties the file, so the 5 written next stands alone and does not follow
    // the 4.
    openForOutput(2, "again.dat");
    writeNumberLine(2, 5);
    closeFile(2);
  });
  EXPECT_EQ(numbers, std::vector<float>{4});
  EXPECT_EQ(folder.read("again.dat"), " 5 \r\n");
}

TEST(TextFiles, NumbersOneAndTwoHundredAndFiftyFiveAreUsable) {
  TempFolder folder;
  folder.write("a.dat", " 1 \r\n");
  GameHarness game;
  float first = 0;
  float last = 0;
  game.call([&] {
    openForInput(1, "a.dat");
    // Two numbers on one file keep separate places: the read from 1 does not move 255, and both
    // get the first line.
    openForInput(255, "a.dat");
    first = readNumber(1);
    last = readNumber(255);
    closeAllFiles();
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

// Three ways to end with file 2 still open: endProgram, a fatal error, and a break. None of the
// bodies closes it, so the bytes on disk are what the ending leaves.
TEST(TextFiles, EveryEndingWritesOutWhatIsBuffered) {
  {
    TempFolder folder;
    GameHarness game;
    ProgramEnd ending = game.run([] {
      openForOutput(2, "kept.dat");
      writeNumberLine(2, 1);
      writeNumberLine(2, 2);
      endProgram();
    });
    EXPECT_EQ(ending.kind, EndingKind::EndProgram);
    EXPECT_EQ(folder.read("kept.dat"), " 1 \r\n 2 \r\n");
  }
  {
    TempFolder folder;
    GameHarness game;
    ProgramEnd ending = runToReport(game, [] {
      openForOutput(2, "kept.dat");
      writeNumberLine(2, 1);
      writeNumberLine(2, 2);
      openForInput(1, "missing.dat");
    });
    expectReport(game, ending, "File not found");
    EXPECT_EQ(folder.read("kept.dat"), " 1 \r\n 2 \r\n");
  }
  {
    TempFolder folder;
    GameHarness game;
    // The break arrives at the first check after the key read.
    game.host().key("k").breakRequest().key("x");
    ProgramEnd ending = game.run([] {
      openForOutput(2, "kept.dat");
      writeNumberLine(2, 1);
      pollKey();
      // The break is met in this call before anything is written, so the 2 does not reach the
      // file.
      writeNumberLine(2, 2);
    });
    EXPECT_EQ(ending.kind, EndingKind::Break);
    EXPECT_EQ(folder.read("kept.dat"), " 1 \r\n");
  }
}

TEST(TextFiles, EveryLineReachesTheFileAsItIsWrittenAndResetClosesEveryFile) {
  TempFolder folder;
  GameHarness game;
  game.call([&] {
    openForOutput(2, "lines.dat");
    writeNumberLine(2, 1);
    // On disk before the file is closed: a game killed now keeps it.
    EXPECT_EQ(folder.read("lines.dat"), " 1 \r\n");
    writeNumberLine(2, -2.5f);
    EXPECT_EQ(folder.read("lines.dat"), " 1 \r\n-2.5 \r\n");
  });
  // Number 2 is still open here. If the reset did not close it, the open below would end in "File
  // already open".
  resetTextFiles();
  EXPECT_EQ(folder.read("lines.dat"), " 1 \r\n-2.5 \r\n");
  game.call([] {
    openForOutput(2, "lines.dat");
    closeFile(2);
  });
  EXPECT_EQ(folder.read("lines.dat"), "");
}

// ---- Failures -----------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::function<void()> body;
  std::string message;
};

// Every case gets a harness of its own, so no screen or script is carried from one failure to the
// next.
void expectFailure(const FailureCase& failure) {
  SCOPED_TRACE(failure.name);
  GameHarness game;
  ProgramEnd ending = runToReport(game, failure.body);
  expectReport(game, ending, failure.message);
}

TEST(TextFileFailures, OpeningANameTheFileSystemRefuses) {
  TempFolder folder;
  folder.write("plain.dat", " 1 \r\n");
  std::filesystem::create_directory(folder / "folder.dat");
  // Two links that point at each other: following either one never arrives at a file.
  std::filesystem::create_symlink("loop2.dat", folder / "loop1.dat");
  std::filesystem::create_symlink("loop1.dat", folder / "loop2.dat");
  // 304 characters, more than the 255 bytes that common Linux file systems allow for one name.
  const std::string longName = std::string(300, 'n') + ".dat";
  // The name with NUL is built with its length, 7, since a plain C string would end after the "a".
  // An empty name has a message of its own, different from that of a name that is too long.
  const std::vector<FailureCase> cases = {
      {"missing file", [] { openForInput(1, "missing.dat"); }, "File not found"},
      {"missing folder for input", [] { openForInput(1, "nowhere/x.dat"); }, "Path not found"},
      {"missing folder for output", [] { openForOutput(2, "nowhere/x.dat"); }, "Path not found"},
      {"file as folder", [] { openForInput(1, "plain.dat/x.dat"); }, "Path not found"},
      {"folder for output", [] { openForOutput(2, "folder.dat"); }, "Path/File access error"},
      {"folder for input", [] { openForInput(1, "folder.dat"); }, "Path/File access error"},
      {"link loop", [] { openForInput(1, "loop1.dat"); }, "Path/File access error"},
      {"name too long", [&] { openForOutput(2, longName); }, "Bad file name"},
      {"name with NUL", [] { openForOutput(2, std::string("a\0b.dat", 7)); }, "Bad file name"},
      {"empty name for input", [] { openForInput(1, ""); }, "Bad file name or number"},
      {"empty name for output", [] { openForOutput(2, ""); }, "Bad file name or number"},
  };
  for (const FailureCase& failure : cases)
    expectFailure(failure);
  // A failed open must leave nothing behind: neither the folder it lacked nor, below, a file under
  // the long name cut to 255 characters.
  EXPECT_FALSE(folder.exists("nowhere"));
  EXPECT_FALSE(std::filesystem::exists(longName.substr(0, 255)));
}

TEST(TextFileFailures, FileNumbersAndModes) {
  TempFolder folder;
  folder.write("in.dat", " 1 \r\n");
  // File numbers run from 1 to 255. A number outside that range and a usable one that is not open
  // give the same message; a number open in the other direction gives "Bad file mode".
  const std::vector<FailureCase> cases = {
      {"open number 0", [] { openForInput(0, "in.dat"); }, "Bad file name or number"},
      {"open number 256", [] { openForOutput(256, "out.dat"); }, "Bad file name or number"},
      {"read a closed number", [] { readNumber(1); }, "Bad file name or number"},
      {"write a closed number", [] { writeNumberLine(2, 1); }, "Bad file name or number"},
      {"read number 0", [] { readNumber(0); }, "Bad file name or number"},
      {"write number 300", [] { writeNumberLine(300, 1); }, "Bad file name or number"},
      {"write to input",
       [] {
         openForInput(1, "in.dat");
         writeNumberLine(1, 1);
       },
       "Bad file mode"},
      {"read from output",
       [] {
         openForOutput(2, "out.dat");
         readNumber(2);
       },
       "Bad file mode"},
      {"open an open number",
       [] {
         openForInput(1, "in.dat");
         openForInput(1, "in.dat");
       },
       "File already open"},
      {"open an open number for output",
       [] {
         openForOutput(2, "out.dat");
         openForOutput(2, "other.dat");
       },
       "File already open"},
  };
  for (const FailureCase& failure : cases)
    expectFailure(failure);
  // The second open was refused because of its number, before its file could be created.
  EXPECT_FALSE(folder.exists("other.dat"));
}

TEST(TextFileFailures, OpeningForOutputAFileOpenUnderAnotherNumber) {
  TempFolder folder;
  folder.write("world.dat", " 1 \r\n 2 \r\n");
  std::filesystem::create_directory(folder / "sub");
  // A hard link is a second name for the same file. No comparison of paths can find that out, not
  // even after the dots are resolved.
  std::filesystem::create_hard_link(folder / "world.dat", folder / "sub/linked.dat");
  for (const char* name : {"world.dat", "./world.dat", "sub/../world.dat", "sub/linked.dat"}) {
    SCOPED_TRACE(name);
    expectFailure({"same file",
                   [name] {
                     // The file is in use for reading, so opening it for output would empty it
                     // under its reader; the open has to be refused first.
                     openForInput(1, "world.dat");
                     openForOutput(3, name);
                   },
                   "File already open"});
    // The open that failed did not empty the file in use.
    EXPECT_EQ(folder.read("world.dat"), " 1 \r\n 2 \r\n");
  }
  expectFailure({"output twice",
                 [] {
                   openForOutput(2, "new.dat");
                   writeNumberLine(2, 6);
                   // The file is already open for writing under number 2, and the line given to it
                   // must survive this refusal.
                   openForOutput(3, "new.dat");
                 },
                 "File already open"});
  EXPECT_EQ(folder.read("new.dat"), " 6 \r\n");
  // Reading one file under two numbers is allowed.
  GameHarness game;
  std::vector<float> numbers;
  game.call([&] {
    openForInput(1, "world.dat");
    openForInput(3, "world.dat");
    // A braced list is evaluated from left to right, so the reads happen in this order: number 1
    // gives 1, number 3 gives its own 1, and number 1 goes on to 2.
    numbers = {readNumber(1), readNumber(3), readNumber(1)};
    closeAllFiles();
  });
  EXPECT_EQ(numbers, (std::vector<float>{1, 1, 2}));
}

TEST(TextFileFailures, TooManyFiles) {
  TempFolder folder;
  folder.write("in.dat", " 1 \r\n");
  {
    // The undefined-behaviour checker looks up each kind of virtual call once,
    // through a pipe; a report run first makes those lookups while
    // descriptors are still free.
    GameHarness warm;
    runToReport(warm, [] { openForInput(1, "missing.dat"); });
  }
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The lowest free descriptor becomes the limit: the next open has no room.
  int lowest = dup(0);
  ASSERT_GE(lowest, 0);
  close(lowest);
  struct rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  GameHarness game;
  ProgramEnd ending = runToReport(game, [] { openForInput(1, "in.dat"); });
  // The limit holds for the whole process, so it is lifted before the checks, which may need
  // descriptors themselves.
  setrlimit(RLIMIT_NOFILE, &saved);
  expectReport(game, ending, "Too many files");
}

// A name that is the device that always says the disk is full.
class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device is not there on every system; without it these tests are skipped, not failed.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The link gives the device a plain name in the folder, so the game opens it like any other of
    // its files.
    std::filesystem::create_symlink("/dev/full", folder_ / "full.dat");
  }
  TempFolder folder_;
};

TEST_F(DiskFull, AtTheFirstLineWritten) {
  GameHarness game;
  int written = 0;
  ProgramEnd ending = runToReport(game, [&] {
    openForOutput(2, "full.dat");
    // The count grows after a line has been written without an error. The bound ends the loop
    // should the error never come.
    for (; written < 100000; ++written)
      writeNumberLine(2, 1);
  });
  expectReport(game, ending, "Disk full");
  // Each line is written at once: the first one meets the full disk.
  EXPECT_EQ(written, 0);
}

TEST_F(DiskFull, IsReportedOnceAndTheOtherFilesAreKept) {
  GameHarness game;
  ProgramEnd ending = runToReport(game, [] {
    openForOutput(1, "full.dat");
    openForOutput(2, "kept.dat");
    // This line goes out before the disk error on the other file, so it must still be there after
    // the report.
    writeNumberLine(2, 2);
    writeNumberLine(1, 1);
    // Not reached: the write before it ends the program with its report.
    endProgram();
  });
  expectReport(game, ending, "Disk full");
  // A second report would continue below the first, so row 5 has to be blank.
  EXPECT_EQ(game.text(5, 1, 80), std::string(80, ' '));
  EXPECT_EQ(folder_.read("kept.dat"), " 2 \r\n");
}

TEST_F(DiskFull, InsideAnotherReportIsNotReportedAgain) {
  GameHarness game;
  ProgramEnd ending = runToReport(game, [] {
    openForOutput(2, "kept.dat");
    writeNumberLine(2, 2);
    openForInput(3, "missing.dat");
  });
  expectReport(game, ending, "File not found");
  EXPECT_EQ(game.text(5, 1, 80), std::string(80, ' '));
  EXPECT_EQ(folder_.read("kept.dat"), " 2 \r\n");
}

// A FIFO whose reader takes nothing: the write waits for room, and a break
// during the wait ends the game. The line it could not write is dropped
// without a second report; the other files keep what they were given.
TEST(TextFiles, ABreakWhileAFullFifoWaitsForRoomEndsTheGameAndKeepsTheOtherFiles) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo.dat").c_str(), 0644), 0);
  // The reader has to be opened first: opening a FIFO for writing with O_NONBLOCK fails while
  // nobody has it open for reading.
  const int reader = open((folder / "fifo.dat").c_str(), O_RDONLY | O_NONBLOCK);
  const int filler = open((folder / "fifo.dat").c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'f');
  // A write of up to PIPE_BUF bytes that does not block goes in whole or not at all, so some room
  // may be left when the blocks stop fitting. The single bytes after this loop fill that up.
  while (write(filler, block.data(), block.size()) > 0) {
  }
  while (write(filler, "f", 1) > 0) {
  }
  // The condition holds from the first pump on, so the break is handed over at the first pump at
  // least 30 milliseconds later. By then the game should be waiting on the FIFO.
  testing::TimedRequestHost host(
      HostEventKind::Break, [] { return true; }, std::chrono::milliseconds(30));
  // For the break's report, which waits for a key as a fatal error's does.
  host.key("x");
  GameHarness game(host);
  ProgramEnd ending = game.run([] {
    setGraphicsMode();
    openForOutput(1, "fifo.dat");
    openForOutput(2, "kept.dat");
    // Written before the call that gets stuck, so this is the line the break must not lose.
    writeNumberLine(2, 2);
    writeNumberLine(1, 1);
  });
  // Both ends stay open until the run is over. Without a reader the game's write would fail at
  // once instead of waiting.
  close(filler);
  close(reader);
  EXPECT_EQ(ending.kind, EndingKind::Break);
  EXPECT_TRUE(host.requested());
  // The break's report starts on row 1 itself, without the line end that comes before a fatal
  // error's message.
  EXPECT_EQ(game.text(1, 1, 8), "*Break* ");
  EXPECT_EQ(game.text(2, 1, 31), REPORT_END);
  EXPECT_EQ(folder.read("kept.dat"), " 2 \r\n");
}

// Runs `body` in a child process as an unprivileged user (root passes every
// permission check) and returns the message it ended with.
std::string messageAsUnprivileged(const std::function<void()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    // The child only writes, and the parent closes the other end in turn.
    close(pipeEnds[0]);
    std::string result;
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      // The order matters: groups first, then the group id, then the user id, because after setuid
      // the process may no longer change its groups. If any step fails, the child reports "SKIP"
      // and does not run the body.
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) result = "SKIP";
    }
    if (result.empty()) {
      // The harness is made after the change of user, so the whole game runs without root's
      // rights.
      GameHarness game;
      ProgramEnd ending = runToReport(game, body);
      // The ending's message and the text on row 2 travel together, parted by "|", so one
      // comparison covers both.
      result = ending.message + "|" + game.text(2, 1, static_cast<int>(ending.message.size()));
    }
    ssize_t ignored = write(pipeEnds[1], result.data(), result.size());
    (void)ignored;
    // Leaves without exit handlers and without flushing the stdio buffers copied from the parent,
    // which would print their contents twice.
    _exit(0);
  }
  // The read below sees the end only when no writing end is open any more, the parent's own
  // included; otherwise it would wait forever.
  close(pipeEnds[1]);
  std::string result;
  char buffer[256];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  // Collects the child, so that it does not stay behind as a zombie.
  waitpid(child, &status, 0);
  return result;
}

TEST(TextFileFailures, PermissionDeniedForAnUnprivilegedUser) {
  TempFolder folder;
  // The unprivileged user needs to get into the folder itself; otherwise each case would be
  // refused here and not for its own reason.
  std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
  folder.write("readonly.dat", " 1 \r\n");
  std::filesystem::permissions(folder / "readonly.dat", std::filesystem::perms(0444));
  folder.write("secret.dat", " 1 \r\n");
  std::filesystem::permissions(folder / "secret.dat", std::filesystem::perms(0));
  std::filesystem::create_directory(folder / "locked");
  // The files are written before their folders lose permissions, since afterwards an ordinary user
  // could not create them.
  folder.write("locked/inside.dat", " 1 \r\n");
  std::filesystem::permissions(folder / "locked", std::filesystem::perms(0555));
  std::filesystem::create_directory(folder / "closed");
  folder.write("closed/inside.dat", " 1 \r\n");
  std::filesystem::permissions(folder / "closed", std::filesystem::perms(0));

  struct Case {
    const char* name;
    std::function<void()> body;
  };
  const std::vector<Case> cases = {
      {"read-only file for output", [] { openForOutput(2, "readonly.dat"); }},
      {"new file in a read-only folder", [] { openForOutput(2, "locked/new.dat"); }},
      {"unreadable file for input", [] { openForInput(1, "secret.dat"); }},
      {"file in a folder without access", [] { openForInput(1, "closed/inside.dat"); }},
  };
  for (const Case& denied : cases) {
    SCOPED_TRACE(denied.name);
    std::string result = messageAsUnprivileged(denied.body);
    if (result == "SKIP") GTEST_SKIP() << "cannot become an unprivileged user";
    // The ending and the screen both have to carry the message.
    EXPECT_EQ(result, "Permission denied|Permission denied");
  }
  // Without write and search permission an ordinary user cannot delete what is in a folder, so
  // both get their permissions back.
  std::filesystem::permissions(folder / "closed", std::filesystem::perms(0755));
  std::filesystem::permissions(folder / "locked", std::filesystem::perms(0755));
  EXPECT_EQ(folder.read("readonly.dat"), " 1 \r\n");
  EXPECT_FALSE(folder.exists("locked/new.dat"));
}

// ---- The open observer ------------------------------------------------------

std::vector<std::string> opened;
// Not owned: it points at the running test's folder and has to be set before noteOpen can be
// called.
const TempFolder* observedFolder = nullptr;

void noteOpen(std::string_view name, bool forOutput) {
  // What the observer finds on disk is the file as the game will read it.
  opened.push_back(std::string(forOutput ? "write " : "read ") + std::string(name) + " " +
                   (observedFolder->exists(std::string(name)) ? "there" : "absent"));
}

// Writes to the same list as noteOpen, so one comparison shows what was told and in which order.
void noteRead(std::string_view name, const std::string& digest) {
  opened.push_back("digest " + std::string(name) + " " + digest);
}

TEST(OpenObserver, IsToldEveryOpenThatPassesTheChecksBeforeTheFileIsTouched) {
  TempFolder folder;
  observedFolder = &folder;
  GameHarness game;
  game.host().key("k");
  opened.clear();
  // The pair holds the observer of opens and the observer of digests; a null pointer leaves that
  // one out.
  setFileObserver({noteOpen, nullptr});
  ProgramEnd ending = game.run([] {
    openForOutput(1, "a.dat");
    writeNumberLine(1, 4);
    closeFile(1);
    openForInput(2, "a.dat");
    closeFile(2);
    // This open passes the checks on number and name, so it is told although it then fails.
    openForInput(2, "missing.dat");
  });
  EXPECT_EQ(ending.kind, EndingKind::FatalError);
  // "absent" on the first line shows that the observer was called before the file was created.
  EXPECT_EQ(opened, (std::vector<std::string>{"write a.dat absent", "read a.dat there",
                                              "read missing.dat absent"}));
  // A refused file number or name is no open.
  opened.clear();
  // The three lambdas have three types. The plus turns each into a plain function pointer, which
  // gives the list one common type.
  for (auto open : {+[] { openForInput(0, "a.dat"); }, +[] { openForOutput(256, "a.dat"); },
                    +[] { openForInput(3, ""); }}) {
    GameHarness again;
    again.host().key("k");
    // Set again for each new harness, so an empty list means that the open was refused and not
    // that nobody was listening.
    setFileObserver({noteOpen, nullptr});
    EXPECT_EQ(again.run(open).kind, EndingKind::FatalError);
  }
  EXPECT_TRUE(opened.empty());
  // A fresh game state drops it.
  resetTextFiles();
  game.call([] {
    openForInput(2, "a.dat");
    closeFile(2);
  });
  EXPECT_TRUE(opened.empty());
}

// The digest comes from the game's own pass over the file: at its end, or at
// its close with the rest read for it, once per open; and never for a file
// that an ending closes half read, nor for one that is not there.
TEST(ReadObserver, IsToldTheDigestOfEveryByteOfAFileTheGameRead) {
  TempFolder folder;
  const std::string bytes = " 1 \r\n 2 \r\n 3 \r\n";
  folder.write("a.dat", bytes);
  // A hundred thousand blanks and then a 9: one read leaves a long rest, and a digest that stopped
  // short would miss the last byte.
  folder.write("long.dat", bytes + std::string(100000, ' ') + "9");
  const std::string digest = sha256Hex(bytes);
  const std::string longDigest = sha256Hex(bytes + std::string(100000, ' ') + "9");
  GameHarness game;
  game.host().key("k");
  opened.clear();
  setFileObserver({nullptr, noteRead});
  const ProgramEnd ending = game.run([] {
    openForInput(1, "a.dat");
    readNumber(1);
    closeFile(1);  // the rest is read for the digest
    openForInput(1, "a.dat");
    // Takes the three lines without reading past the end, so the digest may be told at the end or
    // at the close, but once.
    for (int i = 0; i < 3; ++i)
      readNumber(1);
    closeFile(1);
    openForInput(1, "long.dat");
    readNumber(1);
    closeFile(1);
    openForInput(2, "long.dat");
    readNumber(2);  // the ending closes it half read
    // Number 3 is not open, so this ends the program while number 2 still has most of its file
    // ahead.
    readNumber(3);
  });
  EXPECT_EQ(ending.message, "Bad file name or number");
  // Four opens but three digests: a.dat gives the same one whether read in part or whole, and the
  // last open of long.dat gives none.
  EXPECT_EQ(opened, (std::vector<std::string>{"digest a.dat " + digest, "digest a.dat " + digest,
                                              "digest long.dat " + longDigest}));
  opened.clear();
  GameHarness again;
  again.host().key("k");
  setFileObserver({nullptr, noteRead});
  // Read past its end: told before the report.
  EXPECT_EQ(again
                .run([] {
                  openForInput(1, "a.dat");
                  // The fourth read finds no more numbers and ends the program, and with it this
                  // loop.
                  for (;;)
                    readNumber(1);
                })
                .message,
            "Input past end of file");
  EXPECT_EQ(opened, (std::vector<std::string>{"digest a.dat " + digest}));
}

}  // namespace
}  // namespace guyworld
