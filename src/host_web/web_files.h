// The browser's files: the page's file system through the same calls as the
// desktop's, and the page told of every change the game makes to a file it
// writes, so that the page can keep its folder in the browser's storage. The
// seam the page builds on, each given the file's path in the page's file
// system (as its stream names it):
//   Module.gwFiles.opened(path)          a file opened for writing, now held
//   Module.gwFiles.wrote(path, at, bytes) after every write (a whole line)
//   Module.gwFiles.truncated(path, size) after every cut
//   Module.gwFiles.closed(path)          after the writer's close
#pragma once

#include <set>

#include "files_desktop/desktop_files.h"

namespace guyworld {

class BrowserFiles : public DesktopFiles {
 public:
  FileOpened openWrite(std::string_view name) override;
  Transfer write(FileHandle file, const unsigned char* bytes, std::size_t size) override;
  FileFault truncate(FileHandle file, std::uint64_t size) override;
  FileFault close(FileHandle file) override;

 private:
  std::set<FileHandle> writers_;
};

}  // namespace guyworld
