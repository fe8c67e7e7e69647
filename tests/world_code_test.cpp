// World codes: every shipped World and random ones come back cell for cell
// and byte for byte, no code is longer than a link can carry, and codes
// that are cut, mistyped or no code at all are refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "world/world_code.h"
#include "world/world_file.h"
#include "world/world_reading.h"
#include "worldgen/random.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

// What the issue of links asks: a World in at most 1,500 characters.
constexpr std::size_t LINK_BUDGET = 1500;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool urlSafe(const std::string& code) {
  for (char c : code) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
  }
  return true;
}

TEST(WorldCode, EveryShippedWorldComesBackByteForByte) {
  int worlds = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(GUYWORLD_SOURCE_DIR) / "worlds")) {
    if (entry.path().extension() != ".dat") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++worlds;
    std::string error;
    const std::optional<WorldReading> reading = readWorldFile(entry.path().string(), &error);
    ASSERT_TRUE(reading) << error;
    const std::optional<WorldCells> cells = cellsOfReading(*reading, &error);
    ASSERT_TRUE(cells) << error;
    const std::string code = worldCode(*cells);
    EXPECT_TRUE(urlSafe(code)) << code;
    // Walls and rooms run long: well under half of what any World may take.
    EXPECT_LE(code.size(), WORLD_CODE_LIMIT / 2) << code;
    const std::optional<WorldCells> back = worldFromCode(code, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, *cells);
    EXPECT_EQ(worldFileBytes(worldOf(*back)), readBytes(entry.path()));
  }
  EXPECT_EQ(worlds, 12);
}

// Random cells of every kind, the worst for runs, and blocky ones, the
// usual kind; each round-trips within the link's budget.
TEST(WorldCode, RandomWorldsRoundTripWithinTheBudget) {
  worldgen::Random random(99);
  for (int world = 0; world < 40; ++world) {
    WorldCells cells{};
    const bool blocky = world % 2 == 1;
    int tile = 0;
    for (std::int8_t& cell : cells) {
      if (!blocky || random.chance(8)) tile = random.below(static_cast<int>(TILE_KINDS.size()));
      cell = static_cast<std::int8_t>(tile);
    }
    const std::string code = worldCode(cells);
    SCOPED_TRACE(code);
    EXPECT_TRUE(urlSafe(code));
    EXPECT_LE(code.size(), WORLD_CODE_LIMIT);
    EXPECT_LE(code.size(), LINK_BUDGET);
    std::string error;
    const std::optional<WorldCells> back = worldFromCode(code, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, cells);
  }
  // A World of one tile everywhere, and the pattern that breaks every run.
  WorldCells walls{};
  walls.fill(static_cast<std::int8_t>(Wall));
  EXPECT_LT(worldCode(walls).size(), 10u);
  WorldCells mixed{};
  for (std::size_t at = 0; at < mixed.size(); ++at)
    mixed[at] = static_cast<std::int8_t>(at % TILE_KINDS.size());
  EXPECT_EQ(worldCode(mixed).size(), WORLD_CODE_LIMIT);
  EXPECT_EQ(worldFromCode(worldCode(mixed)), mixed);
}

struct BadCode {
  const char* why;
  std::string code;
  const char* message;  // a part of the message the player reads
};

TEST(WorldCode, BadCodesAreRefusedWithAMessage) {
  WorldCells cells{};
  cells.fill(static_cast<std::int8_t>(Wall));
  for (int at = 500; at < 900; ++at)
    cells[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(at % 3 == 0 ? Rock : Floor);
  cells[700] = static_cast<std::int8_t>(Guy);
  const std::string good = worldCode(cells);
  WorldCells mixed{};
  for (std::size_t at = 0; at < mixed.size(); ++at)
    mixed[at] = static_cast<std::int8_t>(at % TILE_KINDS.size());
  const std::string pairs = worldCode(mixed);
  std::string mistyped = good;
  mistyped[good.size() / 2] = mistyped[good.size() / 2] == 'A' ? 'B' : 'A';

  const BadCode BAD[] = {
      {"empty", "", "empty"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"its last character lost", good.substr(0, good.size() - 1), "cut short"},
      {"one character changed", mistyped, "damaged"},
      {"a character no code holds", good.substr(0, 5) + "%" + good.substr(6), "character"},
      {"a space in it", good.substr(0, 5) + " " + good.substr(5), "character"},
      {"another form", "Z" + good.substr(1), "no World code"},
      {"pairs cut short", pairs.substr(0, pairs.size() - 10), "cut short"},
      {"pairs with more", pairs.substr(0, pairs.size() - 2) + "AA" + pairs.substr(pairs.size() - 2),
       "too long"},
      {"far too long", "R" + std::string(5000, 'A'), "too long"},
  };
  for (const BadCode& bad : BAD) {
    SCOPED_TRACE(bad.why);
    std::string error;
    EXPECT_FALSE(worldFromCode(bad.code, &error));
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
  }
  EXPECT_TRUE(worldFromCode(good));
}

}  // namespace
}  // namespace guyworld
