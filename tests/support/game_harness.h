// Runs game code on the headless host. Every run starts from fresh global
// state; endProgram and the other endings arrive as the returned ProgramEnd.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "display/screen.h"
#include "files_desktop/desktop_files.h"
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

// A fresh temporary folder that the game's files are in for the fixture's
// life (the process's current folder stays as it is), for tests that read
// and write World files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The folder's name for a file of it.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // The folder's files, as the game sees them.
  Files& files() { return *files_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
  std::unique_ptr<DesktopFiles> files_;
  Files& previous_;
};

}  // namespace guyworld::testing
