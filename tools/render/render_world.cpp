#include "render_world.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

constexpr const char* COPY_NAME = "world";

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

// Enters a folder for the guard's life.
class FolderVisit {
 public:
  explicit FolderVisit(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~FolderVisit() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  FolderVisit(const FolderVisit&) = delete;
  FolderVisit& operator=(const FolderVisit&) = delete;

 private:
  fs::path previous_;
};

// A private copy of a World whose own name the loader cannot be given.
class ShortNamedCopy {
 public:
  explicit ShortNamedCopy(const fs::path& worldFile) {
    std::string pattern = (fs::temp_directory_path() / "guyworld-render-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw RenderError("cannot make a temporary folder");
    folder_ = pattern;
    std::error_code failed;
    fs::copy_file(worldFile, folder_ / (std::string(COPY_NAME) + WORLD_FILE_EXTENSION), failed);
    if (failed) {
      fs::remove_all(folder_, failed);
      throw RenderError("File not found");
    }
  }
  ~ShortNamedCopy() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ShortNamedCopy(const ShortNamedCopy&) = delete;
  ShortNamedCopy& operator=(const ShortNamedCopy&) = delete;
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

Framebuffer loadInFolder(const fs::path& folder, const std::string& typedName) {
  HeadlessHost host;
  // The answer, and a key for "Hit any key to return to system" should the
  // load fail, so the failure's own message comes back.
  host.type(typedName).key(keys::ENTER).key(" ");
  FolderVisit visit(folder);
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
  if (typeable(base)) return loadInFolder(absolute.parent_path(), base);
  ShortNamedCopy copy(absolute);
  return loadInFolder(copy.folder(), COPY_NAME);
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
