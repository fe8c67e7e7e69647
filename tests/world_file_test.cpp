// World files: the name built from the typed answer, and the 2320 values
// written by the text files and read back by them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/text_files.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

// One value for each cell: 58 columns of 40 rows.
constexpr int WORLD_VALUES = 2320;

struct NameCase {
  std::string answer;
  std::string defaultName;
  std::string typedName;
  std::string worldFileName;
};

// The typed name is kept whole and only the file name is cut. The cut comes before the ending is
// added and takes no notice of a dot: "abcde.dat" has nine characters, so it becomes "abcde.da"
// and then "abcde.da.dat".
TEST(BuildWorldFileName, TakesTheAnswerOrTheDefaultCutToEightWithDat) {
  const std::vector<NameCase> cases = {
      {"", EDITOR_DEFAULT_NAME, "NoName", "NoName.dat"},
      {"", WORLD1_DEFAULT_NAME, "M1-Norm", "M1-Norm.dat"},
      {"", WORLD2_DEFAULT_NAME, "M1-Hard", "M1-Hard.dat"},
      {"castle", EDITOR_DEFAULT_NAME, "castle", "castle.dat"},
      {"castle", WORLD1_DEFAULT_NAME, "castle", "castle.dat"},
      {"castle", WORLD2_DEFAULT_NAME, "castle", "castle.dat"},
      {"abcdefgh", EDITOR_DEFAULT_NAME, "abcdefgh", "abcdefgh.dat"},
      {"abcdefghijk", WORLD1_DEFAULT_NAME, "abcdefghijk", "abcdefgh.dat"},
      {"abc.dat", WORLD1_DEFAULT_NAME, "abc.dat", "abc.dat.dat"},
      {"abcd.dat", WORLD1_DEFAULT_NAME, "abcd.dat", "abcd.dat.dat"},
      {"abcde.dat", WORLD1_DEFAULT_NAME, "abcde.dat", "abcde.da.dat"},
      {"My World", EDITOR_DEFAULT_NAME, "My World", "My World.dat"},
      {"../up/far", EDITOR_DEFAULT_NAME, "../up/far", "../up/fa.dat"},
  };
  for (const NameCase& name : cases) {
    SCOPED_TRACE("answer: [" + name.answer + "] default " + name.defaultName);
    GameHarness fresh;  // a fresh game state for each answer
    buildWorldFileName(name.answer, name.defaultName);
    EXPECT_EQ(theGame().state.typedName, name.typedName);
    EXPECT_EQ(theGame().state.worldFileName, name.worldFileName);
  }
}

// Every code, in a pattern that differs from column to column.
WorldLayout mixedLayout() {
  // Column 3, row 5 gives (9 + 25) % 7 = 6, the row below gives 4 and the next column 2, so values
  // stored in the wrong order show up. Each code is one digit, which the five-byte line counts
  // below depend on.
  WorldLayout layout(0);
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      layout.set(column, row, (column * 3 + row * 5) % 7);
  }
  return layout;
}

// Goes down each column before moving to the next, the order the file must have.
std::vector<float> valuesOf(const WorldLayout& layout) {
  std::vector<float> values;
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      values.push_back(static_cast<float>(layout.at(column, row)));
  }
  return values;
}

// Stops after exactly WORLD_VALUES numbers, so it passes over whatever follows them. The names are
// bare, so a TempFolder must be alive before this or writeWorld is called.
std::vector<float> readWorld(const std::string& name, int fileNumber) {
  GameHarness game;
  std::vector<float> values;
  game.call([&] {
    openForInput(fileNumber, name);
    for (int i = 0; i < WORLD_VALUES; ++i)
      values.push_back(readNumber(fileNumber));
    closeFile(fileNumber);
  });
  return values;
}

void writeWorld(const std::string& name, const std::vector<float>& values) {
  GameHarness game;
  game.call([&] {
    openForOutput(2, name);
    for (float value : values)
      writeNumberLine(2, value);
    // Closed here, so the tests can compare the finished file's bytes and open it again in another
    // harness.
    closeFile(2);
  });
}

TEST(WorldFile, WrittenValueByValueReadsBackEveryValue) {
  TempFolder folder;
  const std::vector<float> values = valuesOf(mixedLayout());
  writeWorld("mixed.dat", values);
  EXPECT_EQ(folder.read("mixed.dat"), mixedLayout().bytes());
  EXPECT_EQ(folder.read("mixed.dat").size(), 5u * WORLD_VALUES);
  EXPECT_EQ(readWorld("mixed.dat", 1), values);
  // A second file number must give the same values as the first.
  EXPECT_EQ(readWorld("mixed.dat", 3), values);
}

TEST(WorldFile, BeginsWithColumnThreeFromTheTopRow) {
  TempFolder folder;
  WorldLayout layout(2);
  for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
    layout.set(3, row, 1);
  // Rows 5 and 6 are the top two of column 4, so these values must follow directly after the 40
  // lines of column 3.
  layout.set(4, 5, 4);
  layout.set(4, 6, 0);
  writeWorld("begin.dat", valuesOf(layout));
  const std::string bytes = folder.read("begin.dat");
  std::string expected;
  for (int line = 1; line <= 40; ++line)
    expected += " 1 \r\n";
  expected += " 4 \r\n 0 \r\n\x20\x32\x20\x0d\x0a";
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
  EXPECT_EQ(bytes.size(), 5u * WORLD_VALUES);
}

TEST(WorldFile, AllValuesOnOneLineReadTheSame) {
  const std::vector<float> values = valuesOf(mixedLayout());
  // Two blanks, or a comma with blanks around it, must count as one separator; an extra empty
  // value would shift all that follow.
  for (const char* separator : {" ", "  ", ",", " , "}) {
    SCOPED_TRACE(std::string("separator [") + separator + "]");
    TempFolder folder;
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line += separator;
      // Without the cast to int, 6 would be written as 6.000000.
      line += std::to_string(static_cast<int>(values[i]));
    }
    folder.write("line.dat", line + "\r\n");
    EXPECT_EQ(readWorld("line.dat", 1), values);
  }
}

TEST(WorldFile, ValuesThatAreNoTileCodesReadAsWritten) {
  TempFolder folder;
  std::vector<float> values = valuesOf(mixedLayout());
  values[0] = 2.4f;
  values[1] = -7;
  values[2] = 32767;
  values[3] = -32768;
  values[4] = 0.5f;
  writeWorld("odd.dat", values);
  // A minus sign takes the place of the leading blank, and a fraction below one has no zero before
  // its point. Lines now differ in length, so only the head is compared as text; the values are
  // compared in full afterwards.
  const std::string head = " 2.4 \r\n-7 \r\n 32767 \r\n-32768 \r\n .5 \r\n";
  EXPECT_EQ(folder.read("odd.dat").substr(0, head.size()), head);
  EXPECT_EQ(readWorld("odd.dat", 1), values);
}

TEST(WorldFile, OneValueShortFailsAtTheLastCellAndOneMoreIsIgnored) {
  const std::string bytes = mixedLayout().bytes();
  {
    TempFolder folder;
    folder.write("extra.dat", bytes + " 6 \r\n");
    EXPECT_EQ(readWorld("extra.dat", 1), valuesOf(mixedLayout()));
  }
  {
    TempFolder folder;
    // Every line of this layout is five bytes, so this removes exactly the last value and leaves
    // 2319.
    folder.write("short.dat", bytes.substr(0, bytes.size() - 5));
    GameHarness game;
    game.host().key("x");
    int read = 0;
    ProgramEnd ending = game.run([&] {
      openForInput(1, "short.dat");
      // The counter lives outside the lambda and goes up only after a read returns, so when the
      // 2320th read fails it still holds 2319, the number of good reads.
      for (; read < WORLD_VALUES; ++read)
        readNumber(1);
    });
    EXPECT_EQ(ending.kind, EndingKind::FatalError);
    EXPECT_EQ(ending.message, "Input past end of file");
    EXPECT_EQ(read, WORLD_VALUES - 1);
  }
}

}  // namespace
}  // namespace guyworld
