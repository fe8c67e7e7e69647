// A fresh folder that the game's files are in for one benchmark's life, with
// copies of the shipped Worlds it names; not ready() where either failed.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "files_desktop/desktop_files.h"
#include "world/text_files.h"

namespace guyworld {

class BenchFolder {
 public:
  explicit BenchFolder(std::initializer_list<const char*> worlds = {}) : previous_(gameFiles()) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "guyworld-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    if (path_.empty()) return;
    files_ = std::make_unique<DesktopFiles>(path_.string());
    useGameFiles(*files_);
    for (const char* world : worlds) {
      std::error_code error;
      fs::copy_file(fs::path(GUYWORLD_WORLDS_DIR) / world, path_ / world, error);
      if (error) ready_ = false;
    }
  }
  ~BenchFolder() {
    useGameFiles(previous_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ready() const { return ready_ && files_ && files_->ready(); }
  const std::filesystem::path& path() const { return path_; }
  // The folder's files, for a front end's own (a recording) too.
  Files& files() { return *files_; }

 private:
  Files& previous_;
  std::filesystem::path path_;
  std::unique_ptr<DesktopFiles> files_;
  bool ready_ = true;
};

}  // namespace guyworld
