#include "render_world.h"

#include <string>

#include "display/screen.h"
#include "files/memory_files.h"
#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/text_files.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

constexpr const char* COPY_NAME = "world";
// Far more than any World file; the copy is made in memory.
constexpr std::uint64_t LARGEST_COPIED_WORLD = std::uint64_t{64} << 20;

// Runs `body` on the host and keeps the screen it leaves.
Framebuffer runOnHeadlessHost(HeadlessHost& host, const std::function<void()>& body) {
  Framebuffer screen;
  resetGame(host);
  ProgramEnd ending = runProgram([&] {
    body();
    screen = framebuffer();
  });
  if (ending.kind == EndingKind::FatalError) throw RenderError(ending.message);
  if (ending.kind != EndingKind::EndProgram || screen.empty()) {
    throw RenderError("the game stopped before the World was drawn");
  }
  return screen;
}

// Whether the game's file-name prompt hands `name` to the loader unchanged:
// printable, at most eight characters, no comma, no blank or quote where the
// prompt would strip or read it.
bool typeable(const std::string& name) {
  if (name.empty() || name.size() > WORLD_NAME_LIMIT) return false;
  for (char c : name) {
    if (c < ' ' || c > '~' || c == ',') return false;
  }
  return name.front() != ' ' && name.front() != '"' && name.back() != ' ';
}

Framebuffer loadIn(Files& files, const std::string& typedName) {
  HeadlessHost host;
  // The answer, and a key for "Hit any key to return to system" should the
  // load fail, so the failure's own message comes back.
  host.type(typedName).key(keys::ENTER).key(" ");
  GameFilesScope in(files);
  return runOnHeadlessHost(host, [] {
    startUp();
    theGame().state.worldNumber = 1;
    setUpWorld();
  });
}

}  // namespace

Framebuffer renderWorld(const fs::path& worldFile) {
  if (worldFile.extension() != WORLD_FILE_EXTENSION) {
    throw RenderError(worldFile.string() + ": a World file's name ends in .dat");
  }
  const fs::path absolute = fs::absolute(worldFile);
  const std::string base = absolute.stem().string();
  if (typeable(base)) {
    DesktopFiles folder(absolute.parent_path().string());
    return loadIn(folder, base);
  }
  // A World whose own name the loader cannot be given is read under another
  // name, from a copy in memory.
  const WholeFile world =
      readRegularFile(currentFolderFiles(), absolute.string(), LARGEST_COPIED_WORLD);
  if (!world.ok()) throw RenderError("File not found");
  MemoryFiles copy;
  copy.put(std::string(COPY_NAME) + WORLD_FILE_EXTENSION, world.bytes);
  return loadIn(copy, COPY_NAME);
}

Framebuffer drawOnHeadlessScreen(const std::function<void()>& body) {
  HeadlessHost host;
  return runOnHeadlessHost(host, [&] {
    setGraphicsMode();
    clearScreen();
    body();
  });
}

}  // namespace guyworld
