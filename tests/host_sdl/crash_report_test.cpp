// A crash while the report is armed ends the process with its words and
// status 1; once it is gone, the handlers before it are back.
#include <gtest/gtest.h>

#include <signal.h>

#include "host_sdl/crash_report.h"

namespace guyworld {
namespace {

TEST(CrashReport, ACrashWhileArmedIsSaidAndEndsWithStatus1) {
  for (int number : {SIGSEGV, SIGBUS}) {
    SCOPED_TRACE(strsignal(number));
    EXPECT_EXIT(
        {
          const CrashReport report("the display library crashed");
          raise(number);
        },
        ::testing::ExitedWithCode(1), "^guyworld: the display library crashed\n$");
  }
}

TEST(CrashReport, PutsTheHandlersBeforeItBack) {
  for (int number : {SIGSEGV, SIGBUS}) {
    SCOPED_TRACE(strsignal(number));
    struct sigaction before {};
    sigaction(number, nullptr, &before);
    {
      const CrashReport report("armed");
      struct sigaction armed {};
      sigaction(number, nullptr, &armed);
      EXPECT_NE(armed.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(number, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

}  // namespace
}  // namespace guyworld
