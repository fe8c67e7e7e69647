// The break check while the game is busy drawing: it reads the clock only
// every so many calls, yet a break, pause or close request is still acted on
// within a display frame, and presents stay one a frame, whether the calls
// are quick, slow, or turn slow all at once. The host's clock is moved by
// the test, call by call, as the drawing calls of a busy game move time.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "display/drawing.h"
#include "display/screen.h"
#include "support/game_harness.h"

namespace guyworld {
namespace {

using testing::GameHarness;

constexpr std::int64_t FRAME_US = 16000;
constexpr std::int64_t PUMP_INTERVAL_US = 1000;

class SteppedClockHost : public HeadlessHost {
 public:
  std::int64_t nowMicros() override {
    ++readings_;
    return clockNs_ / 1000;
  }
  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    const std::size_t before = out.size();
    HeadlessHost::pumpEvents(purpose, out);
    if (purpose == PumpPurpose::BreakCheck && out.size() > before && !handedUs_) {
      handedUs_ = clockNs_ / 1000;
    }
  }
  void present(const Framebuffer& pixels, int height) override {
    presentsUs_.push_back(clockNs_ / 1000);
    HeadlessHost::present(pixels, height);
  }

  void advanceNs(std::int64_t ns) { clockNs_ += ns; }
  std::int64_t nowUs() const { return clockNs_ / 1000; }
  int readings() const { return readings_; }
  std::optional<std::int64_t> handedUs() const { return handedUs_; }
  const std::vector<std::int64_t>& presentsUs() const { return presentsUs_; }

 private:
  std::int64_t clockNs_ = 1'000'000'000;
  int readings_ = 0;
  std::optional<std::int64_t> handedUs_;
  std::vector<std::int64_t> presentsUs_;
};

// Calls `quickCalls` drawing calls of `quickNs` each, then `slowCalls` of
// `slowNs`; the request comes with the first slow call.
struct Pace {
  const char* name;
  std::int64_t quickNs;
  int quickCalls;
  std::int64_t slowNs;
  int slowCalls;
};

void PrintTo(const Pace& pace, std::ostream* out) {
  *out << pace.name;
}

constexpr Pace PACES[] = {
    {"QuickCalls", 50, 20000, 50, 800000},
    {"TileSizedCalls", 300, 2000, 2000, 20000},
    {"SlowFills", 300'000, 10, 300'000, 200},
    {"WholeScreenFills", 1'000'000, 10, 1'000'000, 100},
    {"QuickThenWholeScreenFills", 50, 5000, 1'000'000, 100},
};

enum class Request { Break, Pause, Close };

struct Case {
  Pace pace;
  Request request;
};

void PrintTo(const Case& item, std::ostream* out) {
  static const char* const NAMES[] = {"Break", "Pause", "Close"};
  *out << item.pace.name << "/" << NAMES[static_cast<int>(item.request)];
}

class BusyRequest : public ::testing::TestWithParam<Case> {};

TEST_P(BusyRequest, IsActedOnWithinADisplayFrame) {
  const Pace& pace = GetParam().pace;
  const Request request = GetParam().request;
  SteppedClockHost host;
  GameHarness game(host);
  std::int64_t postedUs = 0;
  const ProgramEnd ending = game.run([&] {
    setGraphicsMode();
    for (int i = 0; i < pace.quickCalls + pace.slowCalls; ++i) {
      const bool slow = i >= pace.quickCalls;
      host.advanceNs(slow ? pace.slowNs : pace.quickNs);
      if (i == pace.quickCalls) {
        postedUs = host.nowUs();
        if (request == Request::Break) host.breakRequest();
        if (request == Request::Pause) host.pauseRequest();
        if (request == Request::Close) host.closeRequest();
        // The report's key, or the key that ends the pause.
        if (request != Request::Close) host.key("x");
      }
      plotPoint(i % SCREEN_WIDTH, 100);
    }
  });
  ASSERT_TRUE(host.handedUs().has_value()) << "the request was never taken";
  EXPECT_LE(*host.handedUs() - postedUs, FRAME_US);
  EXPECT_TRUE(host.scriptEmpty());
  const EndingKind expected =
      request == Request::Break ? EndingKind::Break : EndingKind::EndProgram;
  EXPECT_EQ(ending.kind, expected);
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Pace& pace : PACES) {
    for (Request request : {Request::Break, Request::Pause, Request::Close})
      cases.push_back({pace, request});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Paces, BusyRequest, ::testing::ValuesIn(allCases()));

class BusyDrawing : public ::testing::TestWithParam<Pace> {};

TEST_P(BusyDrawing, PresentsOnceADisplayFrame) {
  const Pace& pace = GetParam();
  SteppedClockHost host;
  GameHarness game(host);
  std::int64_t slowFromUs = 0;
  game.call([&] {
    setGraphicsMode();
    for (int i = 0; i < pace.quickCalls + pace.slowCalls; ++i) {
      host.advanceNs(i >= pace.quickCalls ? pace.slowNs : pace.quickNs);
      if (i == pace.quickCalls) slowFromUs = host.nowUs();
      plotPoint(i % SCREEN_WIDTH, 100);
    }
  });
  const std::vector<std::int64_t>& presents = host.presentsUs();
  ASSERT_GE(presents.size(), 2u);
  for (std::size_t i = 1; i < presents.size(); ++i) {
    const std::int64_t gap = presents[i] - presents[i - 1];
    EXPECT_GE(gap, FRAME_US) << "present " << i;
    // A frame, and then no more than one more frame's worth of calls.
    if (presents[i - 1] >= slowFromUs || pace.quickNs == pace.slowNs) {
      EXPECT_LE(gap, 2 * FRAME_US) << "present " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, BusyDrawing, ::testing::ValuesIn(PACES));

// Paces whose first calls are quick.
class QuickDrawing : public ::testing::TestWithParam<Pace> {};

TEST_P(QuickDrawing, ReadsTheClockFarLessOftenThanOnceACall) {
  const Pace& pace = GetParam();
  SteppedClockHost host;
  GameHarness game(host);
  int readingsBefore = 0;
  game.call([&] {
    setGraphicsMode();
    readingsBefore = host.readings();
    for (int i = 0; i < pace.quickCalls; ++i) {
      host.advanceNs(pace.quickNs);
      plotPoint(i % SCREEN_WIDTH, 100);
    }
  });
  // Pumps and presents read it too, each at most once a millisecond.
  const int allowed =
      pace.quickCalls / 8 +
      static_cast<int>(pace.quickCalls * pace.quickNs / 1000 / PUMP_INTERVAL_US) * 2 + 8;
  EXPECT_LE(host.readings() - readingsBefore, allowed);
}

INSTANTIATE_TEST_SUITE_P(Paces, QuickDrawing, ::testing::Values(PACES[0], PACES[1], PACES[4]));

}  // namespace
}  // namespace guyworld
