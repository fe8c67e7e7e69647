// What other processes do to a game: a kill from another terminal leaves
// every finished cell of the editor on disk, in whole lines; and of two
// games in one folder, as two players (or two windows of one player) may run
// them, a World that one game writes is not emptied or overwritten by a
// second game that opens it for output, while a game that only reads it is
// not kept out.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/fault_host.h"
#include "support/child_process.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/grid.h"

namespace guyworld {
namespace {

using testing::GameOutcome;
using testing::TempFolder;

#ifdef GUYWORLD_FAULT_GAME

struct GameRun {
  int exitStatus = -1;
  GameOutcome outcome;
};

// The fault game, played in its own process in `folder` with `steps`.
GameRun playInProcess(const std::string& folder, const std::vector<std::string>& steps) {
  std::vector<std::string> arguments = {GUYWORLD_FAULT_GAME, folder};
  arguments.insert(arguments.end(), steps.begin(), steps.end());
  const testing::ProgramRun run = testing::runProgramCaptured(arguments);
  if (run.exitStatus < 0) return {};
  return {run.exitStatus, testing::parseOutcome(run.output)};
}

std::string rowStart(const GameOutcome& outcome, int row, std::size_t length) {
  return outcome.row(row).substr(0, length);
}

TEST(SharedWorld, ASecondWriterIsFileAlreadyOpenAndAReaderIsNotKeptOut) {
  TempFolder folder;
  // The first game has finished ten Rocks when the others start; then it
  // fills the rest with Walls and goes back to the World prompt.
  std::vector<std::string> first = {"0", "text=two", "Enter"};
  for (int i = 0; i < 10; ++i)
    first.push_back("2");
  first.push_back("game=writer.out:0,text=two,Enter,8,0,x");
  first.push_back("game=reader.out:1,text=two,Enter,Up,Down,Left,Right,x");
  first.insert(first.end(), {"8", "1", "Escape"});
  const GameRun run = playInProcess(folder.path().string(), first);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.outcome.kind, "EndProgram");

  const GameOutcome writer = testing::parseOutcome(folder.read("writer.out"));
  EXPECT_EQ(writer.kind, "FatalError");
  EXPECT_EQ(writer.message, "File already open");
  // After the erase of rows 3 and 4, where the editor opens its file.
  EXPECT_EQ(rowStart(writer, 6, 17), "File already open");
  EXPECT_EQ(rowStart(writer, 8, 31), "Hit any key to return to system");

  // The reader opened the World and read what was there: it is cut short.
  const GameOutcome reader = testing::parseOutcome(folder.read("reader.out"));
  EXPECT_EQ(reader.kind, "FatalError");
  EXPECT_EQ(reader.message, "Input past end of file");

  testing::WorldLayout expected(Wall);
  for (int row = 5; row < 15; ++row)
    expected.set(3, row, Rock);
  EXPECT_EQ(folder.read("two.dat"), expected.bytes());

  // Closed, the World is free for the next writer.
  const GameRun next =
      playInProcess(folder.path().string(), {"0", "text=two", "Enter", "8", "5", "Escape"});
  EXPECT_EQ(next.outcome.kind, "EndProgram");
  EXPECT_EQ(folder.read("two.dat"), testing::WorldLayout(Ending).bytes());
}

TEST(KilledGame, SigkillAfterNCellsLeavesExactlyNWholeLines) {
  // Across the first column's end and the sizes of a block of 4096 bytes:
  // 819 lines are 4095 bytes, 820 are 4100.
  for (int cells : {0, 1, 45, 100, 819, 820, 2319}) {
    SCOPED_TRACE(cells);
    TempFolder folder;
    std::vector<std::string> steps = {"0", "text=killed", "Enter"};
    // Every tile but the Guy, whose second press records the last code.
    const char tiles[] = {'1', '0', '2', '3', '5', '6'};
    std::string expected;
    for (int i = 0; i < cells; ++i) {
      const char tile = tiles[(i * 5 + i / 40) % 6];
      steps.push_back(std::string(1, tile));
      expected += testing::valueLine(tile - '0');
    }
    steps.push_back("kill");
    const GameRun run = playInProcess(folder.path().string(), steps);
    EXPECT_EQ(run.exitStatus, 128 + SIGKILL);
    const std::string written = folder.read("killed.dat");
    EXPECT_EQ(written.size(), expected.size()) << "bytes, of " << cells << " lines";
    EXPECT_TRUE(written == expected) << "the lines are not the finished cells";
  }
}

#endif  // GUYWORLD_FAULT_GAME

}  // namespace
}  // namespace guyworld
