#include "files_desktop/desktop_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>

namespace guyworld {
namespace {

// A FIFO or a terminal with nothing to read or no room to write is waited
// for in sleeps this long, each after the caller's break check.
constexpr int READY_POLL_MS = 5;

// The files this process holds for writing, whichever folder opened them:
// the lock below is the only one between programs, and a file system that
// does not lock (the browser's) still keeps two writers of this one apart.
std::set<std::pair<std::uint64_t, std::uint64_t>> heldForWriting;

struct OpenFile {
  bool writer = false;
  FileIdentity identity;
};
std::map<int, OpenFile> openFiles;

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

FileKind kindOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return FileKind::Regular;
  if (S_ISDIR(info.st_mode)) return FileKind::Folder;
  return FileKind::Other;
}

FileStatus statusOf(const struct stat& info) {
  FileStatus status;
  status.kind = kindOf(info);
  status.size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
  status.identity = identityOf(info);
  return status;
}

bool folderOfNameExists(int base, const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  struct stat info {};
  return ::fstatat(base, folder.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

FileFault faultOf(int error, int base, const std::string& name) {
  switch (error) {
    case ENOENT:
      return name.empty() || folderOfNameExists(base, name) ? FileFault::NotFound
                                                            : FileFault::PathNotFound;
    case ENOTDIR:
      return FileFault::PathNotFound;
    case EACCES:
    case EPERM:
      return FileFault::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:  // a file system that refuses some characters in names
      return FileFault::BadName;
    case EMFILE:
    case ENFILE:
      return FileFault::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFault::DiskFull;
    default:  // EISDIR, EROFS, ELOOP, EIO, ENXIO (a FIFO nobody reads), EPIPE
      return FileFault::AccessError;
  }
}

bool takesName(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

}  // namespace

DesktopFiles::DesktopFiles(const std::string& folder) : folder_(folder) {
  if (!folder_.empty())
    folderDescriptor_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

DesktopFiles::~DesktopFiles() {
  if (folderDescriptor_ >= 0) ::close(folderDescriptor_);
}

int DesktopFiles::base() const {
  return folder_.empty() ? AT_FDCWD : folderDescriptor_;
}

FileStatus DesktopFiles::inspect(std::string_view name) {
  FileStatus status;
  if (!takesName(name)) {
    status.fault = FileFault::BadName;
    return status;
  }
  const std::string path(name);
  struct stat info {};
  if (::fstatat(base(), path.c_str(), &info, 0) != 0) {
    status.fault = faultOf(errno, base(), path);
    return status;
  }
  return statusOf(info);
}

FileOpened DesktopFiles::openRead(std::string_view name) {
  FileOpened opened;
  if (!takesName(name)) {
    opened.fault = FileFault::BadName;
    return opened;
  }
  const std::string path(name);
  // Without blocking: a FIFO without a writer opens at once.
  const int descriptor = ::openat(base(), path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    opened.fault = faultOf(errno, base(), path);
    return opened;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    opened.fault = faultOf(errno, base(), path);
    ::close(descriptor);
    return opened;
  }
  opened.handle = descriptor;
  opened.status = statusOf(info);
  openFiles[descriptor] = {false, opened.status.identity};
  return opened;
}

FileOpened DesktopFiles::openWrite(std::string_view name) {
  FileOpened opened;
  if (!takesName(name)) {
    opened.fault = FileFault::BadName;
    return opened;
  }
  const std::string path(name);
  // Without blocking: a FIFO that nobody reads must not hold the program in
  // open(), where no break reaches it. Never emptied here: a file that
  // another program is writing keeps what it has.
  const int descriptor =
      ::openat(base(), path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    opened.fault = faultOf(errno, base(), path);
    return opened;
  }
  struct stat info {};
  FileFault fault = FileFault::None;
  if (::fstat(descriptor, &info) != 0) {
    fault = faultOf(errno, base(), path);
  } else if (S_ISREG(info.st_mode)) {
    const FileIdentity identity = identityOf(info);
    // Advisory and only among writers: a game that reads the file is not
    // kept out. Held until the file is closed.
    if (heldForWriting.count({identity.device, identity.node}) ||
        ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      fault = FileFault::AlreadyOpen;
    } else {
      heldForWriting.insert({identity.device, identity.node});
    }
  }
  if (fault != FileFault::None) {
    ::close(descriptor);
    opened.fault = fault;
    return opened;
  }
  opened.handle = descriptor;
  opened.status = statusOf(info);
  openFiles[descriptor] = {S_ISREG(info.st_mode), opened.status.identity};
  return opened;
}

namespace {

// What one read or write moved, from its result; EINTR is tried again.
template <typename Call>
Transfer transferOf(Call call, int base) {
  Transfer transfer;
  for (;;) {
    const ssize_t moved = call();
    if (moved >= 0) {
      transfer.bytes = static_cast<std::size_t>(moved);
      return transfer;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      transfer.wouldWait = true;
    } else {
      transfer.fault = faultOf(errno, base, {});
    }
    return transfer;
  }
}

}  // namespace

Transfer DesktopFiles::read(FileHandle file, unsigned char* into, std::size_t size) {
  return transferOf([&] { return ::read(file, into, size); }, base());
}

Transfer DesktopFiles::write(FileHandle file, const unsigned char* bytes, std::size_t size) {
  return transferOf([&] { return ::write(file, bytes, size); }, base());
}

void DesktopFiles::waitReady(FileHandle file, bool forWriting) {
  pollfd ready{file, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
  ::poll(&ready, 1, READY_POLL_MS);
}

FileFault DesktopFiles::truncate(FileHandle file, std::uint64_t size) {
  struct stat info {};
  if (::fstat(file, &info) != 0) return faultOf(errno, base(), {});
  // A FIFO or a device has nothing to cut.
  if (!S_ISREG(info.st_mode)) return FileFault::None;
  const auto length = static_cast<off_t>(size);
  if (::ftruncate(file, length) != 0) return faultOf(errno, base(), {});
  if (::lseek(file, length, SEEK_SET) < 0) return faultOf(errno, base(), {});
  return FileFault::None;
}

FileFault DesktopFiles::close(FileHandle file) {
  const auto found = openFiles.find(file);
  if (found != openFiles.end()) {
    const FileIdentity identity = found->second.identity;
    if (found->second.writer) heldForWriting.erase({identity.device, identity.node});
    openFiles.erase(found);
  }
  return ::close(file) == 0 || errno == EINTR ? FileFault::None : faultOf(errno, base(), {});
}

DesktopFiles& currentFolderFiles() {
  static DesktopFiles files;
  return files;
}

}  // namespace guyworld
