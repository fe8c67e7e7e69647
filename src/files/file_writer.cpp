#include "files/file_writer.h"

namespace guyworld {

FileWriter::~FileWriter() {
  close();
}

FileFault FileWriter::open(Files& files, std::string_view name, BreakChecks checks) {
  close();
  const FileOpened opened = files.openWrite(name);
  if (opened.fault != FileFault::None) return opened.fault;
  files_ = &files;
  handle_ = opened.handle;
  status_ = opened.status;
  checks_ = checks;
  pending_.clear();
  written_ = 0;
  return FileFault::None;
}

FileFault FileWriter::empty() {
  if (!files_) return FileFault::AccessError;
  const FileFault fault = files_->truncate(handle_, 0);
  if (fault == FileFault::None) written_ = 0;
  return fault;
}

// The front of pending_ leaves as it is written, so a break during a wait
// leaves exactly what is still unwritten.
FileFault FileWriter::writePending(bool mayWait) {
  while (!pending_.empty()) {
    const Transfer sent = files_->write(
        handle_, reinterpret_cast<const unsigned char*>(pending_.data()), pending_.size());
    if (sent.fault != FileFault::None) {
      pending_.clear();
      return sent.fault;
    }
    if (sent.wouldWait) {
      if (!mayWait) {
        pending_.clear();
        return FileFault::AccessError;
      }
      if (checks_.beforeWait) checks_.beforeWait();
      files_->waitReady(handle_, true);
      continue;
    }
    pending_.erase(0, sent.bytes);
    written_ += sent.bytes;
  }
  return FileFault::None;
}

FileFault FileWriter::writeLine(std::string_view line) {
  if (!files_) return FileFault::AccessError;
  // Empty here: every line before went out whole, or failed.
  const std::uint64_t lineStart = written_;
  pending_.assign(line);
  const FileFault fault = writePending(true);
  if (fault != FileFault::None && written_ > lineStart && status_.kind == FileKind::Regular) {
    // Part of the line went out before the disk filled: taken back.
    if (files_->truncate(handle_, lineStart) == FileFault::None) written_ = lineStart;
  }
  return fault;
}

FileFault FileWriter::close() {
  if (!files_) return FileFault::None;
  FileFault fault = writePending(false);
  const FileFault closed = files_->close(handle_);
  if (fault == FileFault::None) fault = closed;
  files_ = nullptr;
  handle_ = NO_FILE;
  pending_.clear();
  return fault;
}

}  // namespace guyworld
