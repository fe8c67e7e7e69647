// Runs game code on the headless host. Every run starts from fresh global
// state; endProgram and the other endings arrive as the returned ProgramEnd.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "display/screen.h"
#include "headless/headless_host.h"

namespace guyworld {

// Readable names in test failure messages.
inline std::ostream& operator<<(std::ostream& out, EndingKind kind) {
  return out << endingKindName(kind);
}

}  // namespace guyworld

namespace guyworld::testing {

class GameHarness {
 public:
  // The game on the harness's own headless host, or on one of the test's.
  GameHarness();
  explicit GameHarness(HeadlessHost& host);
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  HeadlessHost& host() { return *host_; }
  // Runs body to its ending (a body that returns is ended by endProgram).
  ProgramEnd run(const std::function<void()>& body);
  // Runs body and expects it to return normally, for services that do not end.
  void call(const std::function<void()>& body);
  ProgramEnd runGame();

  const Framebuffer& pixels() const { return framebuffer(); }
  std::string text(int row, int column, int length) const {
    return textAt(framebuffer(), row, column, length);
  }
  int pixel(int x, int y) const {
    return framebuffer()[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
  }

 private:
  HeadlessHost ownHost_;
  HeadlessHost* host_;
};

// A fresh temporary folder that becomes the current directory for the
// fixture's life, for tests that read and write World files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace guyworld::testing
