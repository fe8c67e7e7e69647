// Key names: the one spelling of each key that tests, tools and replays use.
#include <gtest/gtest.h>

#include <string>

#include "display/keys.h"

namespace guyworld {
namespace {

// Checks that keyName and keyNamed undo each other, first on a table of chosen keys, then on all
// 256 one-byte strings and all 256 extended ones. Each key has one accepted spelling, and the
// numbered forms serve only keys with no better name.
TEST(KeyNames, NameTheKeysAsTheGameDoes) {
  struct Case {
    std::string key;
    const char* name;
  };
  const Case cases[] = {
      {keys::ESCAPE, "Escape"},
      {keys::ENTER, "Enter"},
      {keys::BACKSPACE, "Backspace"},
      {keys::TAB, "Tab"},
      {keys::UP, "Up"},
      {keys::CTRL_END, "Ctrl+End"},
      {keys::DELETE_KEY, "Delete"},
      {" ", "Space"},
      {"a", "a"},
      {"~", "~"},
      {std::string(1, '\x03'), "Ctrl+C"},
      {std::string(1, '\x7f'), "Byte+127"},
      {std::string(1, '\0'), "Byte+0"},
      {std::string(1, '\xe9'), "Byte+233"},
      {keys::extended(200), "Scan+200"},
      {keys::extended(0), "Scan+0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys::keyName(c.key), c.name);
    std::string key;
    EXPECT_TRUE(keys::keyNamed(c.name, key)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
  }
}

TEST(KeyNames, EveryKeyRoundTripsAndOtherSpellingsAreRefused) {
  for (int first = 0; first < 256; ++first) {
    const std::string ordinary(1, static_cast<char>(first));
    std::string back;
    ASSERT_TRUE(keys::keyNamed(keys::keyName(ordinary), back)) << first;
    EXPECT_EQ(back, ordinary) << first;
    const std::string extended = keys::extended(first);
    ASSERT_TRUE(keys::keyNamed(keys::keyName(extended), back)) << first;
    EXPECT_EQ(back, extended) << first;
  }
  for (const char* name : {"Ctrl+I", "Ctrl+M", "Byte+65", "Byte+027", "Byte+256", "Scan+72",
                           "Scan+", "Byte+-1", "escape", "", "ab", "Ctrl+a"}) {
    // The preset text shows that a refusal leaves the output string alone.
    std::string key = "unchanged";
    EXPECT_FALSE(keys::keyNamed(name, key)) << name;
    EXPECT_EQ(key, "unchanged") << name;
  }
  EXPECT_EQ(keys::keyName("abc"), "");
}

}  // namespace
}  // namespace guyworld
