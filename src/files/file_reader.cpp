/*
 * Hands out a file byte by byte from a single buffer. The inline peek() serves the unread bytes
 * between start_ and end_, and calls refill() once they are used up. refill() is the one place
 * that reads, so the break check, the byte count, the digest and the end and fault marks are all
 * kept there.
 */
#include "files/file_reader.h"

namespace guyworld {
namespace {

constexpr std::size_t READ_BUFFER_SIZE = 16384;

}  // namespace

FileReader::~FileReader() {
  close();
}

FileFault FileReader::open(Files& files, std::string_view name, BreakChecks checks, bool digest) {
  close();
  const FileOpened opened = files.openRead(name);
  if (opened.fault != FileFault::None) return opened.fault;
  files_ = &files;
  handle_ = opened.handle;
  status_ = opened.status;
  checks_ = checks;
  buffer_.assign(READ_BUFFER_SIZE, 0);
  start_ = end_ = 0;
  atEnd_ = false;
  fault_ = FileFault::None;
  bytesRead_ = 0;
  if (digest) digest_.emplace();
  return FileFault::None;
}

int FileReader::refill() {
  // End and fault both stick: peek() may be called again after either and gets the same answer
  // without another read.
  if (atEnd_) return END;
  if (fault_ != FileFault::None) return FAULT;
  // A file without end is one endless field: a break must reach it here,
  // between the buffers.
  if (checks_.betweenBuffers) checks_.betweenBuffers();
  for (;;) {
    const Transfer got = files_->read(handle_, buffer_.data(), buffer_.size());
    if (got.fault != FileFault::None) {
      fault_ = got.fault;
      return FAULT;
    }
    if (got.wouldWait) {
      if (checks_.beforeWait) checks_.beforeWait();
      files_->waitReady(handle_, false);
      continue;
    }
    start_ = 0;
    end_ = got.bytes;
    bytesRead_ += got.bytes;
    if (digest_) digest_->add(buffer_.data(), got.bytes);
    if (got.bytes == 0) {
      atEnd_ = true;
      return END;
    }
    return buffer_[0];
  }
}

std::optional<std::string> FileReader::wholeDigest(std::uint64_t largest) {
  if (!digest_ || !isOpen()) return std::nullopt;
  if (!atEnd_ && status_.kind != FileKind::Regular) return std::nullopt;
  while (!atEnd_) {
    // Checked before each read, so the bound is overrun by one buffer at most: with `largest`
    // 20000, a 40000-byte file is given up after 32768 bytes.
    if (bytesRead_ > largest) return std::nullopt;
    // Drops bytes not yet taken; refill() digested them when they came in.
    start_ = end_;
    if (refill() == FAULT) return std::nullopt;
  }
  if (bytesRead_ > largest) return std::nullopt;
  std::string text = digest_->finish();
  digest_.reset();
  return text;
}

FileFault FileReader::close() {
  if (!files_) return FileFault::None;
  const FileFault fault = files_->close(handle_);
  files_ = nullptr;
  handle_ = NO_FILE;
  buffer_.clear();
  buffer_.shrink_to_fit();
  digest_.reset();
  return fault;
}

}  // namespace guyworld
