// Files in a folder of the desktop's file system: the current folder, or one
// named by a tool or a test, without changing the process's current folder.
#pragma once

#include <string>
#include <string_view>

#include "files/files.h"

namespace guyworld {

class DesktopFiles : public Files {
 public:
  // Relative names are taken in `folder`; in the current folder when empty.
  explicit DesktopFiles(const std::string& folder = {});
  ~DesktopFiles() override;
  DesktopFiles(const DesktopFiles&) = delete;
  DesktopFiles& operator=(const DesktopFiles&) = delete;

  // False, with the reason, when the folder could not be opened.
  bool ready() const { return folderDescriptor_ >= 0 || folder_.empty(); }

  FileStatus inspect(std::string_view name) override;
  FileOpened openRead(std::string_view name) override;
  FileOpened openWrite(std::string_view name) override;
  Transfer read(FileHandle file, unsigned char* into, std::size_t size) override;
  Transfer write(FileHandle file, const unsigned char* bytes, std::size_t size) override;
  void waitReady(FileHandle file, bool forWriting) override;
  FileFault truncate(FileHandle file, std::uint64_t size) override;
  FileFault close(FileHandle file) override;

 private:
  int base() const;

  std::string folder_;
  int folderDescriptor_ = -1;
};

// The process's current folder, for the programs that play in it.
DesktopFiles& currentFolderFiles();

}  // namespace guyworld
