#include "support/game_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "flow/game_flow.h"
#include "flow/game_reset.h"

namespace guyworld::testing {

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
    throw ProgramEnd{EndingKind::EndProgram, 0, "returned"};
  });
  if (!returned) {
    throw std::runtime_error("the call ended the program: " + ending.message);
  }
}

ProgramEnd GameHarness::runGame() {
  return run([] { guyworld::runGame(); });
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "guyworld-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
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
