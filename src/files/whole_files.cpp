/*
 * Reads or digests a regular file within a size bound, and writes a file in one go. Both kinds of
 * reading share one loop over FileReader, and the returned WholeFile tells by its fault, kind or
 * tooLarge why it stopped early. Writing goes through FileWriter in a fixed order: hold, empty,
 * write, close.
 */
#include "files/whole_files.h"

#include "files/file_writer.h"

namespace guyworld {
namespace {

// Looks before opening and again once open; reads the bytes into `keep`
// (or only digests them when keep is null).
WholeFile readWhole(Files& files, std::string_view name, std::uint64_t largest, BreakChecks checks,
                    bool digest) {
  WholeFile whole;
  const FileStatus looked = files.inspect(name);
  whole.fault = looked.fault;
  whole.kind = looked.kind;
  if (!whole.ok()) return whole;
  FileReader reader;
  whole.fault = reader.open(files, name, checks, digest);
  if (whole.fault != FileFault::None) return whole;
  whole.kind = reader.status().kind;
  // The name may stand for something else since the look, so the kind of the file actually opened
  // decides.
  if (whole.kind != FileKind::Regular) return whole;
  std::uint64_t count = 0;
  for (int c = reader.peek(); c != FileReader::END; c = reader.peek()) {
    if (c == FileReader::FAULT) {
      whole.fault = reader.fault();
      return whole;
    }
    // Tested only when another byte exists: with `largest` 4, a 4-byte file ends normally and a
    // fifth byte sets tooLarge.
    if (count == largest) {
      whole.tooLarge = true;
      return whole;
    }
    if (!digest) whole.bytes += static_cast<char>(c);
    ++count;
    reader.skip();
  }
  // The loop has reached the end, so this only finishes the digest; `bytes` then holds its hex
  // text, not content.
  if (digest) whole.bytes = reader.wholeDigest(largest).value_or("");
  return whole;
}

}  // namespace

WholeFile readRegularFile(Files& files, std::string_view name, std::uint64_t largest,
                          BreakChecks checks) {
  return readWhole(files, name, largest, checks, false);
}

WholeFile digestRegularFile(Files& files, std::string_view name, std::uint64_t largest,
                            BreakChecks checks) {
  return readWhole(files, name, largest, checks, true);
}

FileFault writeWholeFile(Files& files, std::string_view name, std::string_view bytes) {
  FileWriter writer;
  FileFault fault = writer.open(files, name, {});
  if (fault == FileFault::None) fault = writer.empty();
  // The content counts as one line, so after a partial write to a regular file FileWriter tries to
  // cut it back to empty.
  if (fault == FileFault::None) fault = writer.writeLine(bytes);
  // Closed here, not left to the destructor, because closing can report a fault; an earlier fault
  // takes precedence.
  const FileFault closed = writer.close();
  return fault == FileFault::None ? closed : fault;
}

const char* faultText(FileFault fault) {
  switch (fault) {
    case FileFault::None:
      return "no fault";
    case FileFault::NotFound:
      return "there is no such file";
    case FileFault::PathNotFound:
      return "its folder does not exist";
    case FileFault::BadName:
      return "it is not a name the file system takes";
    case FileFault::PermissionDenied:
      return "permission denied";
    case FileFault::AccessError:
      return "the file system refused the access";
    case FileFault::TooManyFiles:
      return "too many files are open";
    case FileFault::DiskFull:
      return "the disk is full";
    case FileFault::AlreadyOpen:
      return "another program, or this one, is writing it";
  }
  return "unknown fault";
}

}  // namespace guyworld
