// The window host's key wait: it sleeps on a descriptor (the X connection)
// and wakes for data there or for a stop signal, however close to the start
// of the sleep the signal comes, and for nothing else. Where it sleeps in
// SDL's own wait instead, a watcher thread wakes it for each stop signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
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
  int writable() const { return ends_[1]; }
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

// What the watcher calls: a byte into a pipe of the test's, so the test can
// sleep until the call as SDL's wait would.
std::atomic<int> wakePipe{-1};
std::atomic<int> wakes{0};
void recordWake() {
  ++wakes;
  const char byte = 'w';
  [[maybe_unused]] const ssize_t written = write(wakePipe, &byte, 1);
}

class StopWatcher : public StopWait {
 protected:
  void SetUp() override {
    StopWait::SetUp();
    wakePipe = writable();
    wakes = 0;
  }
  void TearDown() override {
    stopWakingOnStop();
    StopWait::TearDown();
  }
  // Sleeps until the watcher's call has written its byte.
  bool woken() {
    pollfd ready{readable(), POLLIN, 0};
    if (poll(&ready, 1, MISSED_WAKE_MS) != 1) return false;
    char byte = 0;
    return read(readable(), &byte, 1) == 1;
  }
};

TEST_F(StopWatcher, WakesForEachStopSignalAndLeavesTheRequestToBeTaken) {
  wakeOnStop(recordWake);
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    kill(getpid(), number);
    EXPECT_TRUE(woken());
    EXPECT_TRUE(takeStopRequest());
  }
  stopWakingOnStop();
  EXPECT_EQ(wakes, 3);
}

TEST_F(StopWatcher, AStopBeforeItStartedIsNoWake) {
  raise(SIGTERM);
  wakeOnStop(recordWake);
  // The request is still there to be taken before the next wait.
  EXPECT_TRUE(stopPending());
  EXPECT_TRUE(takeStopRequest());
  raise(SIGINT);
  EXPECT_TRUE(woken());
  stopWakingOnStop();
  EXPECT_EQ(wakes, 1);
}

TEST_F(StopWatcher, TheWaitOnTheSelfPipeStillWakesBesideIt) {
  wakeOnStop(recordWake);
  std::thread sender([] {
    std::this_thread::sleep_for(LATER);
    kill(getpid(), SIGTERM);
  });
  // The watcher reads a pipe of its own: it cannot take this wait's byte.
  EXPECT_TRUE(waitReadableOrStop(-1, MISSED_WAKE_MS));
  sender.join();
  EXPECT_TRUE(woken());
  EXPECT_TRUE(takeStopRequest());
}

// The threads of this process, as the kernel counts them.
int threadCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST_F(StopWatcher, IsOneThreadThatEndsWhenAsked) {
  const int before = threadCount();
  wakeOnStop(recordWake);
  EXPECT_EQ(threadCount(), before + 1);
  stopWakingOnStop();
  EXPECT_EQ(threadCount(), before);
  raise(SIGTERM);
  EXPECT_TRUE(takeStopRequest());
  EXPECT_EQ(wakes, 0);
}

}  // namespace
}  // namespace guyworld
