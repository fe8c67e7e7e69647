/*
 * Maps a file fault to the game's message text, as a string literal that the caller must not free.
 * None and AccessError leave the switch and share the general message at the end.
 */
#include "world/file_errors.h"

namespace guyworld {

const char* fileErrorMessage(FileFault fault) {
  switch (fault) {
    case FileFault::NotFound:
      return "File not found";
    case FileFault::PathNotFound:
      return "Path not found";
    case FileFault::BadName:
      return "Bad file name";
    case FileFault::PermissionDenied:
      return "Permission denied";
    case FileFault::TooManyFiles:
      return "Too many files";
    case FileFault::DiskFull:
      return "Disk full";
    case FileFault::AlreadyOpen:
      return "File already open";
    case FileFault::None:
    case FileFault::AccessError:
      break;
  }
  return "Path/File access error";
}

}  // namespace guyworld
