// guyworld-render: a World drawn by the game's own loader, as the game shows
// it, and written to a PNG in the screen's colours.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "display/palette.h"
#include "picture.h"
#include "render_world.h"
#include "state/game_state.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/grid.h"
#include "world/world_file.h"
#include "worldgen/generate.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

// The screen's colours, written out here once more so that a slip in the
// tool's own table shows.
constexpr std::uint8_t SCREEN_RGB[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

constexpr const char* CALIBRATION_MESSAGE = "Calibration: Press up, down, left, right !";
constexpr int CALIBRATION_ROW = 12;
constexpr int CALIBRATION_COLUMN = 20;

// Every tile kind, next to every other, inside a Wall border.
WorldLayout mixedLayout(int seed = 0) {
  WorldLayout layout(Floor);
  layout.closeBorders();
  for (int column = 4; column < COLUMN_BOUND; ++column) {
    for (int row = 6; row < ROW_BOUND; ++row)
      layout.set(column, row, (column * 7 + row * 3 + seed) % 7);
  }
  return layout;
}

int cellCentre(const Framebuffer& pixels, int column, int row) {
  return pixels[static_cast<std::size_t>(row * 10 * SCREEN_WIDTH + column * 10)];
}

bool insideCalibrationMessage(int x, int y) {
  const int top = (CALIBRATION_ROW - 1) * 16;
  const int left = (CALIBRATION_COLUMN - 1) * 8;
  const int width = static_cast<int>(std::string(CALIBRATION_MESSAGE).size()) * 8;
  return y >= top && y < top + 16 && x >= left && x < left + width;
}

// The game itself: the World prompt answered with `world`, the file-name
// prompt with `answer` and Enter, run until Calibration waits for its first
// key. Its message is written over the World and is checked here.
Framebuffer gameScreenAfterLoading(const std::string& world, const std::string& answer) {
  GameHarness game;
  game.host().key(world).type(answer).key(keys::ENTER);
  ProgramEnd ending = game.runGame();
  EXPECT_EQ(ending.kind, EndingKind::KeysExhausted) << ending.message;
  EXPECT_EQ(game.text(CALIBRATION_ROW, CALIBRATION_COLUMN, 42), CALIBRATION_MESSAGE);
  return game.pixels();
}

// Every pixel but the Calibration message's is the rendered one.
void expectSameScreenAsTheGame(const Framebuffer& rendered, const Framebuffer& game) {
  ASSERT_EQ(rendered.size(), game.size());
  int differences = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (insideCalibrationMessage(x, y)) continue;
      const std::size_t at = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
      if (rendered[at] != game[at] && ++differences <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): rendered " << int{rendered[at]}
                      << ", the game shows " << int{game[at]};
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// RGBA bytes of a screen region in the screen's colours.
std::vector<std::uint8_t> expectedRgba(const Framebuffer& screen, int left, int top, int width,
                                       int height) {
  std::vector<std::uint8_t> bytes;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const std::uint8_t* rgb = SCREEN_RGB[screen[static_cast<std::size_t>(y * SCREEN_WIDTH + x)]];
      bytes.insert(bytes.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
  }
  return bytes;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs the installed-to-be tool in the folder; returns its exit status,
// stderr in `errors`.
int runTool(const TempFolder& folder, const std::string& arguments, std::string& errors) {
  const fs::path errorFile = folder.path() / "tool-errors.txt";
  const std::string command = "cd '" + folder.path().string() + "' && '" + GUYWORLD_RENDER_BINARY +
                              "' " + arguments + " 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  errors = readText(errorFile);
  fs::remove(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Render, ShowsTheWorldAsTheGameDoesOnceItIsLoaded) {
  TempFolder folder;
  const WorldLayout layout = mixedLayout();
  folder.write("mixed.dat", layout.bytes());
  const Framebuffer rendered = renderWorld(folder.path() / "mixed.dat");
  // The file was read: Wall, Rock and Floor show their colours at their centres.
  EXPECT_EQ(cellCentre(rendered, 3, 5), 1);
  for (int column : {10, 11, 12}) {
    const int code = layout.at(column, 20);
    if (code == Rock) {
      EXPECT_EQ(cellCentre(rendered, column, 20), 4);
    }
    if (code == Floor) {
      EXPECT_EQ(cellCentre(rendered, column, 20), 3);
    }
  }
  expectSameScreenAsTheGame(rendered, gameScreenAfterLoading("1", "mixed"));
}

TEST(Render, ADefaultWorldMatchesTheGameStartedWithAnEmptyAnswer) {
  for (const char* name : {"M1-Norm", "M1-Hard"}) {
    const fs::path shipped =
        fs::path(GUYWORLD_SOURCE_DIR) / "worlds" / (std::string(name) + ".dat");
    if (!fs::exists(shipped)) {
      GTEST_SKIP() << shipped << " is not there yet";
    }
    TempFolder folder;
    folder.write(std::string(name) + ".dat", readText(shipped));
    const Framebuffer rendered = renderWorld(shipped);
    expectSameScreenAsTheGame(
        rendered, gameScreenAfterLoading(name == std::string("M1-Norm") ? "1" : "2", ""));
  }
}

// Names the file-name prompt would cut, refuse or strip are drawn from a
// copy, and still from the file named, not from one the game would open.
TEST(Render, NamesTheGameCannotBeAskedForDrawTheFileNamed) {
  TempFolder folder;
  folder.write("plain.dat", mixedLayout(1).bytes());
  const Framebuffer expected = renderWorld(folder.path() / "plain.dat");
  // What the game would open for the long name, cut to eight characters.
  folder.write("abcdefgh.dat", WorldLayout(Black).bytes());
  fs::create_directory(folder.path() / "sub folder");
  for (const char* name : {"abcdefghij.dat", "with,comma.dat", " lead.dat", "trail .dat",
                           "\"quoted.dat", "sub folder/plain.dat", "tab\tname.dat"}) {
    folder.write(name, mixedLayout(1).bytes());
    const fs::path before = fs::current_path();
    EXPECT_TRUE(renderWorld(folder.path() / name) == expected) << "'" << name << "'";
    EXPECT_EQ(fs::current_path(), before) << name;
  }
  // A name relative to the current folder.
  EXPECT_TRUE(renderWorld(fs::relative(folder.path() / "plain.dat")) == expected);
}

TEST(Render, TheGamesOwnFailuresComeBack) {
  TempFolder folder;
  std::string shortWorld = WorldLayout(Wall).bytes();
  shortWorld.resize(2319 * 5);
  folder.write("short.dat", shortWorld);
  folder.write("long name short.dat", shortWorld);
  folder.write("world.txt", WorldLayout(Wall).bytes());
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"short.dat", "Input past end of file"}, {"long name short.dat", "Input past end of file"},
      {"missing.dat", "File not found"},       {"missing but long.dat", "File not found"},
      {"world.txt", "ends in .dat"},
  };
  for (const auto& failure : cases) {
    const fs::path before = fs::current_path();
    try {
      renderWorld(folder.path() / failure.file);
      ADD_FAILURE() << failure.file << " was drawn";
    } catch (const RenderError& error) {
      EXPECT_NE(std::string(error.what()).find(failure.message), std::string::npos)
          << failure.file << ": " << error.what();
    }
    EXPECT_EQ(fs::current_path(), before) << failure.file;
  }
}

TEST(RenderTool, WritesTheScreenInTheScreensColours) {
  TempFolder folder;
  folder.write("mixed.dat", mixedLayout().bytes());
  const Framebuffer screen = renderWorld(folder.path() / "mixed.dat");
  std::string errors;
  ASSERT_EQ(runTool(folder, "mixed.dat screen.png", errors), 0) << errors;
  const RgbaImage whole = readPng(folder.path() / "screen.png");
  EXPECT_EQ(whole.width, SCREEN_WIDTH);
  EXPECT_EQ(whole.height, SCREEN_HEIGHT);
  EXPECT_TRUE(whole.bytes == expectedRgba(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT));

  ASSERT_EQ(runTool(folder, "--playfield mixed.dat field.png", errors), 0) << errors;
  const RgbaImage field = readPng(folder.path() / "field.png");
  EXPECT_EQ(field.width, 581);
  EXPECT_EQ(field.height, 401);
  EXPECT_TRUE(field.bytes == expectedRgba(screen, PLAYFIELD_LEFT, PLAYFIELD_TOP, PLAYFIELD_WIDTH,
                                          PLAYFIELD_HEIGHT));
  // The crop is the playfield exactly: its corners are the border Walls' outer
  // corners, blue, where the screen around them is black.
  ASSERT_EQ(field.bytes.size(), std::size_t{581} * 401 * 4);
  EXPECT_EQ(field.bytes[2], 170);
  EXPECT_EQ(field.bytes[field.bytes.size() - 2], 170);
  EXPECT_EQ(screen[44 * SCREEN_WIDTH + 24], 0);
}

TEST(RenderTool, FailsWithTheGamesMessageAndWritesNothing) {
  TempFolder folder;
  std::string errors;
  EXPECT_EQ(runTool(folder, "missing.dat out.png", errors), 1);
  EXPECT_NE(errors.find("File not found"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(folder.path() / "out.png"));
  EXPECT_EQ(runTool(folder, "only-one.dat", errors), 2);
  EXPECT_NE(errors.find("usage:"), std::string::npos) << errors;
  EXPECT_EQ(runTool(folder, "--wide a.dat b.png", errors), 2);
}

TEST(PaletteTable, IsTheScreensColours) {
  for (std::size_t i = 0; i < PALETTE_RGB.size(); ++i) {
    EXPECT_EQ(PALETTE_RGB[i].red, SCREEN_RGB[i][0]) << i;
    EXPECT_EQ(PALETTE_RGB[i].green, SCREEN_RGB[i][1]) << i;
    EXPECT_EQ(PALETTE_RGB[i].blue, SCREEN_RGB[i][2]) << i;
  }
}

// scripts/render-worlds.sh makes these pictures for the README.
TEST(ReadmePictures, AreTheWorldsAsTheyAreNow) {
  const fs::path source(GUYWORLD_SOURCE_DIR);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(source / "worlds")) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path world = source / "worlds" / (name + ".dat");
    const fs::path picture = source / "docs" / "images" / (name + ".png");
    ASSERT_TRUE(fs::exists(picture)) << picture << ": run scripts/render-worlds.sh";
    const RgbaImage committed = readPng(picture);
    const Framebuffer screen = renderWorld(world);
    ASSERT_EQ(committed.width, SCREEN_WIDTH) << picture;
    ASSERT_EQ(committed.height, SCREEN_HEIGHT) << picture;
    EXPECT_TRUE(committed.bytes == expectedRgba(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
        << picture << " is out of date: run scripts/render-worlds.sh";
  }
}

// And of the generated Worlds the README shows: seed 1 at a few grades.
TEST(ReadmePictures, OfGeneratedWorldsAreWhatTheGeneratorMakesNow) {
  const fs::path source(GUYWORLD_SOURCE_DIR);
  testing::TempFolder folder;
  for (int grade : {2, 5, 8, 10}) {
    SCOPED_TRACE(grade);
    const std::optional<worldgen::GeneratedWorld> world = worldgen::generateWorld(1, grade);
    ASSERT_TRUE(world);
    folder.write("world.dat", worldFileBytes(world->board));
    const fs::path picture =
        source / "docs" / "images" / ("grade-" + std::to_string(grade) + ".png");
    ASSERT_TRUE(fs::exists(picture)) << picture << ": run scripts/render-worlds.sh";
    const RgbaImage committed = readPng(picture);
    EXPECT_TRUE(committed.bytes == expectedRgba(renderWorld(folder.path() / "world.dat"), 0, 0,
                                                SCREEN_WIDTH, SCREEN_HEIGHT))
        << picture << " is out of date: run scripts/render-worlds.sh";
  }
}

}  // namespace
}  // namespace guyworld
