// A folder held in memory, for headless runs, tools and tests: nothing of it
// is on disk, and it has no folders inside, so a name with a folder part or
// an absolute one is not found in it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"

namespace guyworld {

class MemoryFiles : public Files {
 public:
  MemoryFiles();
  ~MemoryFiles() override;
  MemoryFiles(const MemoryFiles&) = delete;
  MemoryFiles& operator=(const MemoryFiles&) = delete;

  // Puts a file with these bytes in the folder, in place of one of its name.
  void put(const std::string& name, std::string bytes);
  // The bytes of a file of the folder, or nothing.
  std::optional<std::string> bytes(std::string_view name) const;
  // The names of the files in the folder, sorted.
  std::vector<std::string> names() const;
  // A file that cannot be written (as a read-only file on disk), for tests.
  void makeReadOnly(const std::string& name);
  // After `size` more bytes, every write finds the disk full, for tests.
  void limitRoom(std::size_t size) { room_ = size; }

  FileStatus inspect(std::string_view name) override;
  FileOpened openRead(std::string_view name) override;
  FileOpened openWrite(std::string_view name) override;
  Transfer read(FileHandle file, unsigned char* into, std::size_t size) override;
  Transfer write(FileHandle file, const unsigned char* bytes, std::size_t size) override;
  void waitReady(FileHandle file, bool forWriting) override;
  FileFault truncate(FileHandle file, std::uint64_t size) override;
  FileFault close(FileHandle file) override;

 private:
  struct Node {
    std::string bytes;
    std::uint64_t number = 0;
    bool held = false;  // open for writing
    bool readOnly = false;
  };
  struct Open {
    std::shared_ptr<Node> node;
    std::size_t at = 0;
    bool writer = false;
  };

  FileFault nameFault(std::string_view name) const;
  FileStatus statusOf(const Node& node) const;
  std::shared_ptr<Node> nodeNamed(std::string_view name) const;

  std::map<std::string, std::shared_ptr<Node>, std::less<>> nodes_;
  std::map<FileHandle, Open> open_;
  FileHandle nextHandle_ = 1;
  std::uint64_t nextNumber_ = 1;
  std::uint64_t device_;
  std::optional<std::size_t> room_;
};

}  // namespace guyworld
