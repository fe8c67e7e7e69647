#include "host_web/web_files.h"

#include <emscripten.h>

#include <string>

namespace guyworld {
namespace {

// Each reaches the page's Module.gwFiles, where it may be missing.
EM_JS(void, tellOpenedForWriting, (const char* path), {
  const files = Module.gwFiles;
  if (files && files.openedForWriting) files.openedForWriting(UTF8ToString(path));
});
EM_JS(void, tellLineWritten, (const char* path), {
  const files = Module.gwFiles;
  if (files && files.lineWritten) files.lineWritten(UTF8ToString(path));
});
EM_JS(void, tellClosed, (const char* path, int written), {
  const files = Module.gwFiles;
  if (files && files.closed) files.closed(UTF8ToString(path), Boolean(written));
});

}  // namespace

FileOpened BrowserFiles::openWrite(std::string_view name) {
  FileOpened opened = DesktopFiles::openWrite(name);
  if (opened.fault == FileFault::None) {
    writers_.insert(opened.handle);
    tellOpenedForWriting(nameOf(opened.handle).c_str());
  }
  return opened;
}

Transfer BrowserFiles::write(FileHandle file, const unsigned char* bytes, std::size_t size) {
  const Transfer sent = DesktopFiles::write(file, bytes, size);
  if (sent.bytes > 0) tellLineWritten(nameOf(file).c_str());
  return sent;
}

FileFault BrowserFiles::truncate(FileHandle file, std::uint64_t size) {
  const FileFault fault = DesktopFiles::truncate(file, size);
  if (fault == FileFault::None) tellLineWritten(nameOf(file).c_str());
  return fault;
}

FileFault BrowserFiles::close(FileHandle file) {
  const std::string path = nameOf(file);
  const bool written = writers_.erase(file) > 0;
  const FileFault fault = DesktopFiles::close(file);
  tellClosed(path.c_str(), written ? 1 : 0);
  return fault;
}

}  // namespace guyworld
