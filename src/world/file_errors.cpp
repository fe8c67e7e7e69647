#include "world/file_errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace guyworld {
namespace {

bool folderExists(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string folder = slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

const char* fileErrorMessage(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      return folderExists(name) ? "File not found" : "Path not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
      return "Permission denied";
    case ENAMETOOLONG:
    case EINVAL:  // a file system that refuses some characters in names
      return "Bad file name";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENXIO:  // a FIFO that nobody reads, a device that is not there
    case EPIPE:  // a FIFO or pipe whose reader went away
      return "Path/File access error";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    default:  // EISDIR, EROFS, ELOOP, EIO and whatever else refuses the access
      return "Path/File access error";
  }
}

}  // namespace guyworld
