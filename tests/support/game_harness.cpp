/*
 * Prepares the game's global state for a test and runs code against it. A harness resets the game
 * on its host, then turns each ending into a returned value. A TempFolder swaps in its own files
 * and puts the earlier ones back when destroyed, so nested folders must go in reverse order.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "world/text_files.h"

namespace guyworld::testing {
namespace {

// Outside a TempFolder a test's files are those of the current folder, as
// for the programs; set once every static object is made.
class CurrentFolderFirst : public ::testing::Environment {
 public:
  void SetUp() override { useGameFiles(currentFolderFiles()); }
};
// GoogleTest owns the environment and calls its SetUp after static initialisation, before the
// tests.
[[maybe_unused]] ::testing::Environment* const currentFolderFirst =
    ::testing::AddGlobalTestEnvironment(new CurrentFolderFirst);

}  // namespace

// Only the address of `ownHost_` is taken here; it is constructed before the other constructor's
// body uses it.
GameHarness::GameHarness() : GameHarness(ownHost_) {}

GameHarness::GameHarness(HeadlessHost& host) : host_(&host) {
  resetGame(host);
}

ProgramEnd GameHarness::run(const std::function<void()>& body) {
  return runProgram(body);
}

void GameHarness::call(const std::function<void()>& body) {
  bool returned = false;
  ProgramEnd ending = run([&] {
    body();
    returned = true;
    // Reached only when `body` returns; an ending inside it skips the flag, and the check below
    // reports that ending's message.
    throw ProgramEnd{EndingKind::EndProgram, 0, "returned"};
  });
  if (!returned) {
    throw std::runtime_error("the call ended the program: " + ending.message);
  }
}

ProgramEnd GameHarness::runGame() {
  return run([] { guyworld::runGame(); });
}

TempFolder::TempFolder() : previous_(gameFiles()) {
  // mkdtemp replaces the six X's in place, so the string must be writable.
  std::string pattern = (std::filesystem::temp_directory_path() / "guyworld-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  files_ = std::make_unique<DesktopFiles>(path_.string());
  if (!files_->ready()) throw std::runtime_error("cannot open " + path_.string());
  useGameFiles(*files_);
}

TempFolder::~TempFolder() {
  // Done first, while `files_` still exists, so the game never refers to a destroyed object.
  useGameFiles(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace guyworld::testing
