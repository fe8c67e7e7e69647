// Replays, the regression form of whole games: every replay under
// tests/replays reaches the end it expects on the headless host, and the
// format and its comparison say what a person needs to know.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_run.h"
#include "session/recording.h"
#include "support/screen_compare.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = GUYWORLD_SOURCE_DIR;

// Binary mode hands the parser the file's bytes with line ends untouched. A file that cannot be
// opened gives an empty string instead of an error.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Uses EXPECT because ASSERT macros need a function that returns void. After a parse failure the
// test is marked failed but goes on with whatever the parser left in the Recording.
Recording parsed(const std::string& text) {
  Recording recording;
  std::string error;
  EXPECT_TRUE(parseRecording(text, recording, error)) << error << "\n" << text;
  return recording;
}

// A corridor World: all Wall, row 10 from column 3 as given.
std::string corridorLayout(const std::string& row10) {
  // The name c.dat is the one the scripts below reach by typing "c" at the loader prompt. A World
  // has 40 lines of 58 cells between bars, so "##@.E" is padded with 53 '#'. A row10 longer than
  // 58 would make the unsigned subtraction wrap and the string constructor throw.
  std::string text = "layout c.dat\n";
  for (int line = 0; line < 40; ++line)
    text += "|" + (line == 5 ? row10 + std::string(58 - row10.size(), '#') : std::string(58, '#')) +
            "|\n";
  return text;
}

TEST(Replays, EveryReplayReachesTheEndItExpects) {
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(SOURCE_DIR / "tests/replays")) {
    if (entry.path().extension() == ".replay") replays.push_back(entry.path());
  }
  // directory_iterator gives no particular order; sorting keeps the order of runs and of failure
  // messages the same on each machine.
  std::sort(replays.begin(), replays.end());
  // Without a replay the loop below would pass having checked nothing.
  ASSERT_FALSE(replays.empty());
  for (const fs::path& file : replays) {
    SCOPED_TRACE(file.filename().string());
    const Recording replay = parsed(readAll(file));
    const ReplayRun run = runReplay(replay, SOURCE_DIR / "worlds");
    EXPECT_EQ(firstDifference(replay, run), "")
        << "(guyworld-replay --update " << file.string() << " writes the end it now reaches)";
  }
}

TEST(ReplayFormat, WorldsAndExpectationsReadBackAsWritten) {
  ReplayWorld layout;
  layout.name = "my world.dat";
  layout.layout.assign(40, std::string(58, '#'));
  layout.layout[0] = " .o@E" + std::string(53, ' ');  // blanks kept by the bars
  ReplayWorld shipped;
  shipped.name = shipped.shipped = "M1-Norm.dat";
  ExpectedEnd end;
  end.ending = "FatalError";
  end.status = 0;
  // The second text holds a bar as well as leading and trailing blanks, so the reader may neither
  // stop at the first bar nor trim.
  end.rows = {{3, "File not found"}, {5, "  Hit any key | to return  "}};
  end.pixels = std::string(64, 'a');
  end.files = {{"a b.dat", std::string(64, '0')}};
  const std::string text = "guyworld recording\n" + replayWorldLines(layout) +
                           replayWorldLines(shipped) + "key 1\nbreak\n" + expectedEndLines(end);
  const Recording read = parsed(text);
  ASSERT_EQ(read.worlds.size(), 2u);
  EXPECT_EQ(read.worlds[0].name, layout.name);
  EXPECT_EQ(read.worlds[0].layout, layout.layout);
  EXPECT_EQ(read.worlds[1].shipped, "M1-Norm.dat");
  EXPECT_EQ(read.entries.size(), 2u);
  ASSERT_TRUE(read.expectsEnd);
  EXPECT_EQ(read.expected.ending, end.ending);
  EXPECT_EQ(read.expected.rows, end.rows);
  EXPECT_EQ(read.expected.pixels, end.pixels);
  EXPECT_EQ(read.expected.files, end.files);
  // Writing the parsed end out again also covers what is not compared one by one above, such as
  // the status.
  EXPECT_EQ(expectedEndLines(read.expected), expectedEndLines(end));
}

TEST(ReplayFormat, AFaultyReplayLineSaysWhichLine) {
  const std::string head = "guyworld recording\n";
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {head + "|####|\n", "line 2: a layout line without its layout line before it"},
      {head + "layout a.dat\n|###\n", "line 3: a layout line ends in a bar"},
      {head + "layout a.dat\n|#|\nkey 1\n", "the layout of a.dat has 1 lines, not 40"},
      {head + "key 1\nexpect row 0 |x|\n", "line 3: not an expectation of a replay"},
      {head + "expect pixels sha256:12\n", "line 2: not an expectation of a replay"},
      {head + "expect colour 4\n", "line 2: not an expectation of a replay"},
  };
  for (const Case& c : cases) {
    Recording recording;
    std::string error;
    EXPECT_FALSE(parseRecording(c.text, recording, error)) << c.text;
    EXPECT_EQ(error.substr(0, c.fault.size()), c.fault) << c.text;
  }
}

TEST(ReplayDifferences, NameTheFirstDifferingTextRowAndCell) {
  // The prompts take "1", "c" and Enter, Calibration takes the next four arrows, and two Rights
  // walk from '@' over '.' to 'E'. The x ends the wait at the winning end.
  const std::string text = "guyworld recording\n" + corridorLayout("##@.E") +
                           "key 1\nkey c\nkey Enter\nkey Up\nkey Down\nkey Left\nkey Right\n"
                           "key Right\nkey Right\nkey x\n";
  Recording replay = parsed(text);
  const ReplayRun run = runReplay(replay, SOURCE_DIR / "worlds");
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.end.ending, "EndProgram");
  EXPECT_EQ(run.eventsLeft, 0u);
  ASSERT_EQ(run.end.rows.size(), 1u);
  EXPECT_EQ(run.end.rows[0], (std::pair<int, std::string>{
                                 12, std::string(19, ' ') + "You made it! Gongratulations!!!"}));

  replay.expectsEnd = true;
  replay.expected = run.end;
  EXPECT_EQ(firstDifference(replay, run), "");
  // Index 34 is column 35: 19 blanks and the 13 characters of "You made it! " put the G at index
  // 32 and the n at 34.
  replay.expected.rows[0].second[34] = 'o';  // "Gongratulations" mended by a slip
  replay.expected.pixels = std::string(64, '0');
  EXPECT_EQ(firstDifference(replay, run),
            "text row 12, column 35: expected 'o', got 'n'\n"
            "  expected |                   You made it! Googratulations!!!|\n"
            "  got      |                   You made it! Gongratulations!!!|\n"
            "the pixels differ too\n");
  replay.expected = run.end;
  // The run has no text on row 13, so the comparison must treat a missing row as blank instead of
  // passing over it.
  replay.expected.rows.push_back({13, "x"});
  replay.expected.ending = "Break";
  replay.expected.files = {{"c.dat", std::string(64, '0')}};
  EXPECT_EQ(firstDifference(replay, run),
            "the game ended by EndProgram, expected Break\n"
            "text row 13, column 1: expected 'x', got a blank\n"
            "  expected |x|\n"
            "  got      ||\n"
            "the file c.dat was not written\n");
}

TEST(ReplayDifferences, TheWorldsARecordingReadAreChecked) {
  std::string text = "guyworld recording\n" + corridorLayout("##@.E") +
                     "key 1\nkey c\nkey Enter\nworld sha256:" + std::string(64, '0') +
                     " c.dat\nkey Escape\n";
  Recording replay = parsed(text);
  const ReplayRun run = runReplay(replay, SOURCE_DIR / "worlds");
  replay.expectsEnd = true;
  // The expected end is the run's own, so the only thing left to differ is the World hash of zeros
  // in the recording.
  replay.expected = run.end;
  ASSERT_FALSE(run.worldEntries.empty());
  // The fixed words take 36 characters and 24 zeros fill up the 60 compared.
  EXPECT_EQ(firstDifference(replay, run).substr(0, 60),
            "World file 1: expected world sha256:" + std::string(24, '0'));
}

TEST(ReplayUpdate, WritesTheEndReachedAndKeepsEverythingElse) {
  const std::string body = "guyworld recording\n# a note\n" + corridorLayout("##@.O") +
                           "key 1\nkey c\nkey Enter\nkey Up\nkey Down\nkey Left\nkey Right\n"
                           "key Right\nkey Right\nkey x\n";
  const std::string stale = body + "\nexpect ending Break\nexpect status 3\n";
  const Recording replay = parsed(stale);
  const ReplayRun run = runReplay(replay, SOURCE_DIR / "worlds");
  // If the stale lines already matched, the update below would prove nothing.
  EXPECT_NE(firstDifference(replay, run), "");
  const std::string updated = withExpectations(stale, run.end);
  EXPECT_EQ(updated, body + expectedEndLines(run.end));
  const Recording again = parsed(updated);
  EXPECT_EQ(firstDifference(again, runReplay(again, SOURCE_DIR / "worlds")), "");
}

TEST(ScreenComparison, SaysWhereTwoScreensDiffer) {
  const Framebuffer blank(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  EXPECT_TRUE(testing::sameScreen(blank, blank));
  Framebuffer changed = blank;
  // Cells are 8 pixels wide and 16 high: pixel (17, 20) lies in column 17 / 8 + 1 = 3 and row 20 /
  // 16 + 1 = 2. The second change, lower down, counts in the total but must not be named first.
  changed[static_cast<std::size_t>(20 * SCREEN_WIDTH + 17)] = 4;
  changed[static_cast<std::size_t>(400 * SCREEN_WIDTH + 3)] = 1;
  const ::testing::AssertionResult result = testing::sameScreen(blank, changed);
  EXPECT_FALSE(result);
  const std::string expectedStart =
      "the screens differ first at pixel (17, 20): colour 0 expected, 4 found; 2 pixels "
      "differ in all\nthat is text row 2, column 3:";
  EXPECT_EQ(std::string(result.message()).substr(0, expectedStart.size()), expectedStart);
}

}  // namespace
}  // namespace guyworld
