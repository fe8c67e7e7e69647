// The browser's files: the page's file system through the same calls as the
// desktop's, and the page told of every change to a file, so that it can
// keep the folder in the browser's storage. The seam the page builds on:
// Module.gwFiles.openedForWriting(path), .lineWritten(path) after every
// write (the game writes a whole line at a time), .closed(path, written).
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
