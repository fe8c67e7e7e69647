// A fresh folder as the current directory for one benchmark's life, with
// copies of the shipped Worlds it names; not ready() where either failed.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace guyworld {

class BenchFolder {
 public:
  explicit BenchFolder(std::initializer_list<const char*> worlds = {}) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "guyworld-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    previous_ = fs::current_path();
    if (path_.empty()) return;
    fs::current_path(path_);
    for (const char* world : worlds) {
      std::error_code error;
      fs::copy_file(fs::path(GUYWORLD_WORLDS_DIR) / world, path_ / world, error);
      if (error) ready_ = false;
    }
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ready() const { return ready_ && !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool ready_ = true;
};

}  // namespace guyworld
