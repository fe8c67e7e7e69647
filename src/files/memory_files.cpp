/*
 * Keeps a flat folder as a map from names to shared nodes, and a second map from handles to open
 * files, each with its own position in a node. Opening checks the name, finds the node and gives
 * out a new handle; reads and writes then go through the handle alone. A node lives as long as its
 * name or a handle refers to it, and carries the mark that keeps a second writer out. An optional
 * allowance of room, shared by all files, makes writes fail as on a full disk.
 */
#include "files/memory_files.h"

#include <algorithm>

namespace guyworld {
namespace {

// Each folder in memory is a device of its own, so no two share a file.
std::uint64_t nextDevice = 1;

// A folder in memory keeps no more than this, as a disk would fill.
constexpr std::size_t LARGEST_FILE = std::size_t{1} << 30;

}  // namespace

MemoryFiles::MemoryFiles() : device_(nextDevice++) {}

MemoryFiles::~MemoryFiles() = default;

FileFault MemoryFiles::nameFault(std::string_view name) const {
  if (name.empty() || name.find('\0') != std::string_view::npos) return FileFault::BadName;
  // No folder inside: a name that names one cannot be found, whether it
  // climbs out (../x), starts at the top (/x) or goes down (sub/x).
  if (name.find('/') != std::string_view::npos) return FileFault::PathNotFound;
  // The folder itself: inspect() turns this fault into the kind Folder, while both opens return it
  // as it is.
  if (name == "." || name == "..") return FileFault::AccessError;
  return FileFault::None;
}

std::shared_ptr<MemoryFiles::Node> MemoryFiles::nodeNamed(std::string_view name) const {
  // The map's std::less<> lets find() take the string_view without building a string.
  const auto found = nodes_.find(name);
  return found == nodes_.end() ? nullptr : found->second;
}

FileStatus MemoryFiles::statusOf(const Node& node) const {
  FileStatus status;
  status.size = node.bytes.size();
  status.identity = {device_, node.number};
  return status;
}

// Replaces the node rather than its bytes. Handles already open keep the old node and its content,
// and the new one has a fresh number, so its identity differs, and it starts neither held nor
// read-only.
void MemoryFiles::put(const std::string& name, std::string bytes) {
  auto node = std::make_shared<Node>();
  node->bytes = std::move(bytes);
  node->number = nextNumber_++;
  nodes_[name] = std::move(node);
}

std::optional<std::string> MemoryFiles::bytes(std::string_view name) const {
  const std::shared_ptr<Node> node = nodeNamed(name);
  if (!node) return std::nullopt;
  return node->bytes;
}

std::vector<std::string> MemoryFiles::names() const {
  std::vector<std::string> all;
  for (const auto& [name, node] : nodes_)
    all.push_back(name);
  return all;
}

void MemoryFiles::makeReadOnly(const std::string& name) {
  if (const std::shared_ptr<Node> node = nodeNamed(name)) node->readOnly = true;
}

FileStatus MemoryFiles::inspect(std::string_view name) {
  FileStatus status;
  status.fault = nameFault(name);
  if (status.fault == FileFault::AccessError) {
    status.fault = FileFault::None;
    status.kind = FileKind::Folder;
    return status;
  }
  if (status.fault != FileFault::None) return status;
  const std::shared_ptr<Node> node = nodeNamed(name);
  if (!node) {
    status.fault = FileFault::NotFound;
    return status;
  }
  return statusOf(*node);
}

FileOpened MemoryFiles::openRead(std::string_view name) {
  FileOpened opened;
  opened.fault = nameFault(name);
  if (opened.fault != FileFault::None) return opened;
  std::shared_ptr<Node> node = nodeNamed(name);
  if (!node) {
    opened.fault = FileFault::NotFound;
    return opened;
  }
  opened.handle = nextHandle_++;
  // Taken before the node is moved into open_, which leaves `node` null.
  opened.status = statusOf(*node);
  open_[opened.handle] = {std::move(node), 0, false};
  return opened;
}

FileOpened MemoryFiles::openWrite(std::string_view name) {
  FileOpened opened;
  opened.fault = nameFault(name);
  if (opened.fault != FileFault::None) return opened;
  std::shared_ptr<Node> node = nodeNamed(name);
  if (!node) {
    // The new node is neither read-only nor held, so it passes both checks below.
    put(std::string(name), {});
    node = nodeNamed(name);
  }
  if (node->readOnly) {
    opened.fault = FileFault::PermissionDenied;
    return opened;
  }
  if (node->held) {
    opened.fault = FileFault::AlreadyOpen;
    return opened;
  }
  node->held = true;
  opened.handle = nextHandle_++;
  opened.status = statusOf(*node);
  open_[opened.handle] = {std::move(node), 0, true};
  return opened;
}

Transfer MemoryFiles::read(FileHandle file, unsigned char* into, std::size_t size) {
  Transfer transfer;
  const auto found = open_.find(file);
  // A writer's handle reads nothing, as on disk.
  if (found == open_.end() || found->second.writer) {
    transfer.fault = FileFault::AccessError;
    return transfer;
  }
  Open& reading = found->second;
  const std::string& bytes = reading.node->bytes;
  // A writer may have cut the file below this reader's position. A reader at 10 in a file cut to 4
  // goes back to 4 and gets no bytes, which means the end.
  const std::size_t from = std::min(reading.at, bytes.size());
  transfer.bytes = std::min(size, bytes.size() - from);
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), transfer.bytes, into);
  reading.at = from + transfer.bytes;
  return transfer;
}

Transfer MemoryFiles::write(FileHandle file, const unsigned char* bytes, std::size_t size) {
  Transfer transfer;
  const auto found = open_.find(file);
  if (found == open_.end() || !found->second.writer) {
    transfer.fault = FileFault::AccessError;
    return transfer;
  }
  Open& writing = found->second;
  std::string& content = writing.node->bytes;
  // A write may be partial, and only one that can place nothing is a fault. With room for 3, a
  // write of 5 moves 3 and the next one gets DiskFull. A write of no bytes succeeds.
  std::size_t fits = size;
  if (room_) fits = std::min(fits, *room_);
  // The inner min keeps the unsigned subtraction from wrapping below zero.
  fits = std::min(fits, LARGEST_FILE - std::min(LARGEST_FILE, writing.at));
  if (fits == 0 && size > 0) {
    transfer.fault = FileFault::DiskFull;
    return transfer;
  }
  // Grows only past the present end: a writer starts at 0 and overwrites, so bytes beyond what it
  // wrote stay until truncate().
  if (content.size() < writing.at + fits) content.resize(writing.at + fits);
  std::copy_n(bytes, fits, content.begin() + static_cast<std::ptrdiff_t>(writing.at));
  writing.at += fits;
  if (room_) *room_ -= fits;
  transfer.bytes = fits;
  return transfer;
}

// No read or write here ever sets wouldWait, so there is nothing to sleep for.
void MemoryFiles::waitReady(FileHandle, bool) {}

FileFault MemoryFiles::truncate(FileHandle file, std::uint64_t size) {
  const auto found = open_.find(file);
  if (found == open_.end() || !found->second.writer) return FileFault::AccessError;
  std::string& content = found->second.node->bytes;
  const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(size, LARGEST_FILE));
  // Room comes back with the bytes cut off, so when FileWriter takes back part of a line, a
  // shorter line can still fit.
  if (room_ && length < content.size()) *room_ += content.size() - length;
  content.resize(length);
  found->second.at = length;
  return FileFault::None;
}

FileFault MemoryFiles::close(FileHandle file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return FileFault::None;
  // Only the writer lifts the hold; a reader closing the same node must not let a second writer
  // in.
  if (found->second.writer) found->second.node->held = false;
  open_.erase(found);
  return FileFault::None;
}

}  // namespace guyworld
