// The events the game takes, as the Screen tells them to its observer: what
// a recording keeps, so a replay that hands over exactly these gives the
// same game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/game_reset.h"
#include "support/game_harness.h"

namespace guyworld {
namespace {

using testing::GameHarness;

// Filled by noteTaken and cleared before a run, so it holds what one game took.
std::vector<std::string> taken;

std::string describe(const HostEvent& event) {
  switch (event.kind) {
    case HostEventKind::Key:
      // An extended key is two bytes, NUL and a code. The code is spelled out, so keys::UP reads
      // "ext72" and the NUL stays out of the messages.
      if (event.key.size() == 2 && event.key[0] == '\0')
        return "ext" + std::to_string(static_cast<unsigned char>(event.key[1]));
      return event.key;
    case HostEventKind::Modifier:
      return "modifier";
    case HostEventKind::LockKey:
      return "lock";
    case HostEventKind::Break:
      return "break";
    case HostEventKind::Pause:
      return "pause";
    case HostEventKind::Close:
      return "close";
  }
  return "?";
}

void noteTaken(const HostEvent& event) {
  taken.push_back(describe(event));
}

struct Case {
  const char* name;
  std::function<void(HeadlessHost&)> script;
  std::function<void()> body;
  std::vector<std::string> expected;
};

void readKeys(int count) {
  // pollKey gives an empty string when no key is there, so the count moves on real keys alone. The
  // close case asks for five keys but scripts one; the close request ends that loop.
  for (int i = 0; i < count;)
    if (!pollKey().empty()) ++i;
}

TEST(TakenEvents, AreTheKeysAndRequestsTheGameActsOnInOrder) {
  const std::vector<Case> cases = {
      {"keys in the order read; a modifier or lock key at a key read is not taken",
       [](HeadlessHost& h) { h.key("a").modifier().lockKey().idle().key(keys::UP).key("b"); },
       [] { readKeys(3); },
       {"a", "ext72", "b"}},
      {"typed-ahead keys are taken when read, not when they arrive",
       [](HeadlessHost& h) { h.typeAhead("1").typeAhead("2").key("3"); },
       [] { readKeys(3); },
       {"1", "2", "3"}},
      {"a pause, then the key that ends it; modifiers, locks and Insert do not end it",
       [](HeadlessHost& h) {
         h.pauseRequest().modifier().lockKey().key(keys::INSERT).key("x").key("y");
       },
       [] {
         checkBreak();
         readKeys(1);
       },
       {"pause", "x", "y"}},
      {"the key or modifier that ends a wait, once, even when read afterwards",
       [](HeadlessHost& h) { h.modifier().key("k"); },
       [] {
         // The modifier ends the first wait and "k" the second. The read after them still gets
         // "k", which must not be noted again.
         waitKey();
         waitKey();
         readKeys(1);
       },
       {"modifier", "k"}},
      {"a break when acted on, and the key that ends its report",
       [](HeadlessHost& h) { h.key("a").breakRequest().key("k"); },
       [] {
         readKeys(1);
         // The loop has no exit of its own: acting on the break ends the program from inside
         // checkBreak.
         for (;;)
           checkBreak();
       },
       {"a", "break", "k"}},
      {"keys typed ahead of a report are dropped, not taken; the report's key is",
       [](HeadlessHost& h) { h.typeAhead("a").typeAhead("b").key("k"); },
       [] {
         // Reading "a" leaves "b" waiting when the report comes up. The report drops it and waits
         // for "k".
         readKeys(1);
         reportFatalError("Illegal function call");
       },
       {"a", "k"}},
      {"a close request",
       [](HeadlessHost& h) { h.key("a").closeRequest(); },
       [] { readKeys(5); },
       {"a", "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    c.script(game.host());
    taken.clear();
    // Set anew for each case once its harness exists, because a reset of the game drops the
    // observer, as the next test shows.
    setTakenEventObserver(noteTaken);
    game.run(c.body);
    EXPECT_EQ(taken, c.expected);
  }
}

TEST(TakenEvents, TheObserverIsDroppedByAFreshScreen) {
  GameHarness game;
  setTakenEventObserver(noteTaken);
  resetGame(game.host());
  game.host().key("a");
  taken.clear();
  game.call([] { readKeys(1); });
  // readKeys returned, so the key was read; an empty list therefore means that nobody was told.
  EXPECT_TRUE(taken.empty());
}

}  // namespace
}  // namespace guyworld
