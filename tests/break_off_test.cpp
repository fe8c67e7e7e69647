// Whole games that meet a World file that never ends, or a file that is no
// file at all (a FIFO), and must still answer the player at once: Ctrl+Break
// and closing the window end them within a moment, and nothing waits in
// open() or read() where no request can reach it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/calibration.h"
#include "display/screen.h"
#include "faults/expect_report.h"
#include "faults/fault_host.h"
#include "files_desktop/process_files.h"
#include "support/child_process.h"
#include "support/game_harness.h"
#include "support/timed_request.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;
using testing::childField;
using testing::expectReport;
using testing::FaultHost;
using testing::GameHarness;
using testing::GameOutcome;
using testing::TempFolder;
using testing::TimedRequestHost;
using testing::WorldLayout;
using namespace std::chrono_literals;

// A request is answered at once when the game acts on it at the very pump
// that hands it over, with no pump after it: that is tested, whatever the
// machine's speed. The time it takes is kept as a figure of the test, and
// the benchmark measures it closely.
constexpr unsigned WATCHDOG_SECONDS = 30;
constexpr long long FOUR_GIGABYTES = 4LL << 30;

constexpr int EDITOR_OPEN_ROW = 6;   // after the erase of rows 3 and 4
constexpr int EDITOR_WRITE_ROW = 5;  // after "Give the number of the thing" on row 3
constexpr int LOADER_ROW = 3;        // after the waiting message on row 1

// A game that hangs is killed by the watchdog, and the test fails instead of waiting.
std::string inChild(const std::function<std::string()>& body) {
  return testing::inChild(body, WATCHDOG_SECONDS);
}

bool showsWaitMessage() {
  return textAt(framebuffer(), 1, 20, 27) == "Please wait, building World";
}

// ---- A World that never ends ---------------------------------------------------

struct EndlessCase {
  const char* name;
  std::function<void(const TempFolder&)> setUp;
  // Scripts the game up to the endless read; `busy` tells when it is in it.
  std::function<void(FaultHost&)> script;
  std::function<bool()> busy;
};

// The World that a case swaps for a link while the game runs.
std::string swappedWorld;

std::vector<EndlessCase> endlessCases() {
  auto loadZ = [](FaultHost& host) { host.key("1").type("z").key(keys::ENTER); };
  return {
      {"a link to /dev/zero, loaded",
       [](const TempFolder& folder) { fs::create_symlink("/dev/zero", folder.path() / "z.dat"); },
       loadZ, showsWaitMessage},
      {"a sparse file of 4 GB, loaded",
       [](const TempFolder& folder) {
         const int fd = ::open((folder.path() / "z.dat").c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, FOUR_GIGABYTES), 0);
         ::close(fd);
       },
       loadZ, showsWaitMessage},
      {"a World swapped for a link to /dev/zero during Calibration",
       [](const TempFolder& folder) {
         folder.write("z.dat", WorldLayout(Wall).set(5, 10, Guy).set(6, 10, Ending).bytes());
         swappedWorld = folder / "z.dat";
       },
       [](FaultHost& host) {
         host.key("1").type("z").key(keys::ENTER);
         host.then([] {
           fs::remove(swappedWorld);
           fs::create_symlink("/dev/zero", swappedWorld);
         });
         host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
       },
       // Calibration is done: the first turn's Guy locator reads the file.
       [] { return !theGame().ControlKeys[3].empty(); }},
  };
}

TEST(BreakOff, ANeverEndingWorldEndsAtOnceOnABreakOrAClose) {
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  for (const EndlessCase& endless : endlessCases()) {
    for (HostEventKind request : {HostEventKind::Break, HostEventKind::Close}) {
      const bool isBreak = request == HostEventKind::Break;
      SCOPED_TRACE(std::string(endless.name) + (isBreak ? ", Ctrl+Break" : ", a close request"));
      TempFolder folder;
      endless.setUp(folder);
      const std::string text = inChild([&] {
        TimedRequestHost host(request, endless.busy, 30ms);
        GameHarness harness(host);
        endless.script(host);
        host.key("x");  // for the break's report
        GameOutcome outcome = testing::outcomeOf(harness.runGame());
        const auto latency = host.latency();
        return testing::formatOutcome(outcome) + "requested=" + (host.requested() ? "1" : "0") +
               "\npumps_after_request=" + std::to_string(host.pumpsAfterRequest()) +
               "\nlatency_us=" +
               std::to_string(
                   latency ? std::chrono::duration_cast<std::chrono::microseconds>(*latency).count()
                           : -1) +
               "\n";
      });
      const GameOutcome outcome = testing::parseOutcome(text);
      EXPECT_EQ(childField(text, "requested"), 1) << "the game ended before the request";
      EXPECT_EQ(outcome.kind, isBreak ? "Break" : "EndProgram");
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(childField(text, "pumps_after_request"), 0) << "the game went on after the request";
      const long latency = childField(text, "latency_us");
      EXPECT_GE(latency, 0) << "no answer after the request";
      RecordProperty(std::string(isBreak ? "break_" : "close_") + "latency_us",
                     std::to_string(latency));
    }
  }
}

// ---- FIFOs -------------------------------------------------------------------------

void makeFifo(const TempFolder& folder, const char* name) {
  ASSERT_EQ(::mkfifo((folder.path() / name).c_str(), 0644), 0);
}

TEST(BreakOff, AFifoAsTheWorldOrTheEditorsTargetNeverBlocksInOpen) {
  struct Case {
    const char* name;
    std::function<void(FaultHost&)> script;
    std::string message;
    int row;
  };
  const std::vector<Case> cases = {
      // Nobody writes: the World ends where it begins.
      {"a World FIFO without a writer",
       [](FaultHost& host) {
         host.key("1").type("p").key(keys::ENTER).key(keys::UP).key(keys::DOWN);
         host.key(keys::LEFT).key(keys::RIGHT).key("x");
       },
       "Input past end of file", LOADER_ROW},
      // Nobody reads: there is nowhere to write the World to.
      {"an editor's target FIFO without a reader",
       [](FaultHost& host) { host.key("0").type("p").key(keys::ENTER).type("81").key("x"); },
       "Path/File access error", EDITOR_OPEN_ROW},
  };
  for (const Case& fifo : cases) {
    SCOPED_TRACE(fifo.name);
    TempFolder folder;
    makeFifo(folder, "p.dat");
    const std::string text = inChild([&] {
      FaultHost host;
      GameHarness harness(host);
      fifo.script(host);
      return testing::formatOutcome(testing::outcomeOf(harness.runGame()));
    });
    expectReport(testing::parseOutcome(text), fifo.message, fifo.row);
  }
}

TEST(BreakOff, AWorldFifoWhoseWriterSendsNothingEndsOnABreak) {
  TempFolder folder;
  makeFifo(folder, "p.dat");
  const std::string text = inChild([&] {
    // A writer that holds the FIFO open and never writes.
    const int writer = ::open((folder / "p.dat").c_str(), O_RDWR | O_NONBLOCK);
    TimedRequestHost host(HostEventKind::Break, showsWaitMessage, 30ms);
    GameHarness harness(host);
    host.key("1").type("p").key(keys::ENTER).key("x");
    const GameOutcome outcome = testing::outcomeOf(harness.runGame());
    ::close(writer);
    const auto latency = host.latency();
    return testing::formatOutcome(outcome) +
           "pumps_after_request=" + std::to_string(host.pumpsAfterRequest()) + "\nlatency_us=" +
           std::to_string(
               latency ? std::chrono::duration_cast<std::chrono::microseconds>(*latency).count()
                       : -1) +
           "\n";
  });
  const GameOutcome outcome = testing::parseOutcome(text);
  EXPECT_EQ(outcome.kind, "Break");
  // Broken off in the read, with the waiting message still up.
  EXPECT_EQ(outcome.row(1).substr(19, 27), "Please wait, building World");
  EXPECT_EQ(childField(text, "pumps_after_request"), 0) << "the game went on after the request";
  const long latency = childField(text, "latency_us");
  EXPECT_GE(latency, 0) << "no answer after the request";
  RecordProperty("fifo_break_latency_us", std::to_string(latency));
}

TEST(BreakOff, AnEditorFifoWhoseReaderGoesAwayIsAReportNotSigpipe) {
  TempFolder folder;
  makeFifo(folder, "p.dat");
  const std::string text = inChild([&] {
    // As the game's own start does: SIGPIPE would end the process unseen.
    prepareProcessFiles();
    const int reader = ::open((folder / "p.dat").c_str(), O_RDONLY | O_NONBLOCK);
    FaultHost host;
    GameHarness harness(host);
    host.key("0").type("p").key(keys::ENTER).type("123");
    host.then([reader] { ::close(reader); });
    host.type("1").key("x");
    return testing::formatOutcome(testing::outcomeOf(harness.runGame()));
  });
  expectReport(testing::parseOutcome(text), "Path/File access error", EDITOR_WRITE_ROW);
}

}  // namespace
}  // namespace guyworld
