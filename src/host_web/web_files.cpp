#include "host_web/web_files.h"

#include <emscripten.h>

#include <string>

// Each reaches the page's Module.gwFiles, where it may be missing. The path
// is the stream's own, so "./a.dat" and "/worlds/a.dat" are one file; a
// writer's path is kept from its open to its close.
// clang-format off
EM_JS(void, gwTellOpened, (int file), {
  const stream = FS.getStream(file);
  if (!stream) return;
  if (!Module.gwWriterPaths) Module.gwWriterPaths = new Map();
  Module.gwWriterPaths.set(file, stream.path);
  if (Module.gwFiles) Module.gwFiles.opened(stream.path);
});
EM_JS(void, gwTellWrote, (int file, const unsigned char* bytes, int size), {
  const stream = FS.getStream(file);
  if (!stream || !Module.gwFiles) return;
  // The write moved the stream on by its bytes.
  Module.gwFiles.wrote(stream.path, stream.position - size, HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, gwTellTruncated, (int file, double size), {
  const stream = FS.getStream(file);
  if (stream && Module.gwFiles) Module.gwFiles.truncated(stream.path, size);
});
// One writer per World across the page's tabs: the page's lock for the
// file, taken before the open; false at once when another tab holds it.
EM_ASYNC_JS(int, gwLockForWriting, (const char* name), {
  const files = Module.gwFiles;
  if (!files || !files.lockForWriting) return 1;
  return (await files.lockForWriting(PATH_FS.resolve(UTF8ToString(name)))) ? 1 : 0;
});
EM_JS(void, gwUnlock, (const char* name), {
  if (Module.gwFiles && Module.gwFiles.unlock) Module.gwFiles.unlock(PATH_FS.resolve(UTF8ToString(name)));
});
EM_JS(void, gwTellClosed, (int file), {
  const path = Module.gwWriterPaths && Module.gwWriterPaths.get(file);
  if (Module.gwWriterPaths) Module.gwWriterPaths.delete(file);
  if (path && Module.gwFiles) Module.gwFiles.closed(path);
});
// clang-format on

namespace guyworld {

FileOpened BrowserFiles::openWrite(std::string_view name) {
  // A World that another tab writes is held, as a file that another
  // program writes on the desktop.
  const std::string path(name);
  if (!gwLockForWriting(path.c_str())) return {NO_FILE, FileFault::AlreadyOpen, {}};
  FileOpened opened = DesktopFiles::openWrite(name);
  if (opened.fault == FileFault::None && opened.status.kind == FileKind::Regular) {
    writers_.insert(opened.handle);
    gwTellOpened(opened.handle);
  } else {
    gwUnlock(path.c_str());
  }
  return opened;
}

Transfer BrowserFiles::write(FileHandle file, const unsigned char* bytes, std::size_t size) {
  const Transfer sent = DesktopFiles::write(file, bytes, size);
  if (sent.bytes > 0 && writers_.count(file)) {
    gwTellWrote(file, bytes, static_cast<int>(sent.bytes));
  }
  return sent;
}

FileFault BrowserFiles::truncate(FileHandle file, std::uint64_t size) {
  const FileFault fault = DesktopFiles::truncate(file, size);
  if (fault == FileFault::None && writers_.count(file)) {
    gwTellTruncated(file, static_cast<double>(size));
  }
  return fault;
}

FileFault BrowserFiles::close(FileHandle file) {
  const bool writer = writers_.erase(file) > 0;
  const FileFault fault = DesktopFiles::close(file);
  if (writer) gwTellClosed(file);
  return fault;
}

}  // namespace guyworld
