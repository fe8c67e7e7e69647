// The window host's key wait: it sleeps on a descriptor (the X connection)
// and wakes for data there or for a stop signal, however close to the start
// of the sleep the signal comes, and for nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host_sdl/stop_signals.h"

namespace guyworld {
namespace {

// Long enough that a wait which misses its wake-up fails the case rather
// than hanging the suite; a wait that works returns long before.
constexpr int MISSED_WAKE_MS = 10000;
constexpr auto LATER = std::chrono::milliseconds(50);

class StopWait : public ::testing::Test {
 protected:
  void SetUp() override {
    installStopHandlers();
    while (takeStopRequest()) {
    }
    ASSERT_EQ(pipe2(ends_, O_NONBLOCK | O_CLOEXEC), 0);
  }
  void TearDown() override {
    while (takeStopRequest()) {
    }
    close(ends_[0]);
    close(ends_[1]);
  }
  int readable() const { return ends_[0]; }
  void send() {
    const char byte = 'x';
    ASSERT_EQ(write(ends_[1], &byte, 1), 1);
  }

  int ends_[2] = {-1, -1};
};

TEST_F(StopWait, SleepsThroughQuietUntilItsTimeRunsOut) {
  EXPECT_FALSE(waitReadableOrStop(readable(), 100));
  EXPECT_FALSE(waitReadableOrStop(-1, 0));
  EXPECT_FALSE(stopPending());
}

TEST_F(StopWait, WakesForDataThatComesWhileItSleeps) {
  std::thread sender([this] {
    std::this_thread::sleep_for(LATER);
    send();
  });
  EXPECT_TRUE(waitReadableOrStop(readable(), MISSED_WAKE_MS));
  sender.join();
  EXPECT_FALSE(takeStopRequest());
}

TEST_F(StopWait, WakesForEachStopSignalThatComesWhileItSleeps) {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    // From another thread, as a signal may land on any of the process's.
    std::thread sender([number] {
      std::this_thread::sleep_for(LATER);
      kill(getpid(), number);
    });
    EXPECT_TRUE(waitReadableOrStop(readable(), MISSED_WAKE_MS));
    sender.join();
    EXPECT_TRUE(takeStopRequest());
    EXPECT_FALSE(takeStopRequest());
  }
}

TEST_F(StopWait, AStopThatCameBeforeTheSleepEndsItAtOnce) {
  // The case a poll with no wake pipe gets wrong: the signal lands after the
  // last look at the flag, and the sleep would then wait for the next key.
  raise(SIGTERM);
  EXPECT_TRUE(waitReadableOrStop(readable(), MISSED_WAKE_MS));
  EXPECT_TRUE(waitReadableOrStop(-1, MISSED_WAKE_MS));
  EXPECT_TRUE(takeStopRequest());
}

TEST_F(StopWait, AStopOnceTakenWakesNoLaterSleep) {
  raise(SIGINT);
  ASSERT_TRUE(takeStopRequest());
  EXPECT_FALSE(waitReadableOrStop(readable(), 50));
  // Its byte left in the pipe by a signal between the drain and the flag
  // costs one wake at most: a second sleep is quiet.
  raise(SIGINT);
  EXPECT_TRUE(waitReadableOrStop(readable(), MISSED_WAKE_MS));
  ASSERT_TRUE(takeStopRequest());
  EXPECT_FALSE(waitReadableOrStop(readable(), 50));
}

TEST_F(StopWait, TheBriefPauseIsCutShortByAStop) {
  raise(SIGHUP);
  EXPECT_TRUE(waitReadableOrStop(-1, MISSED_WAKE_MS));
  EXPECT_TRUE(stopPending());
  EXPECT_TRUE(takeStopRequest());
  EXPECT_FALSE(stopPending());
}

}  // namespace
}  // namespace guyworld
