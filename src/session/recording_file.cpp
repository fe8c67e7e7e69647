/*
 * Checks a recording's path and contents, and words each failure as a message that names the path.
 * Reading passes from the size-limited read to parseRecording, and a cut last line becomes a
 * warning instead of a failure. The check of a path to write only inspects it.
 */
#include "session/recording_file.h"

#include "files/whole_files.h"

namespace guyworld {
namespace {

std::string notAFile(const std::string& path, FileKind kind, const char* what) {
  return path + (kind == FileKind::Folder ? " is a folder" : " is a device or a FIFO") + ", not " +
         what;
}

}  // namespace

bool readRecordingFile(Files& files, const std::string& path, Recording& recording,
                       std::string& text, std::string& error, std::string& warning) {
  WholeFile whole = readRegularFile(files, path, LARGEST_RECORDING);
  if (whole.fault != FileFault::None) {
    error = "cannot read the recording " + path + ": " + faultText(whole.fault);
    return false;
  }
  if (whole.kind != FileKind::Regular) {
    error = notAFile(path, whole.kind, "a recording");
    return false;
  }
  std::string fault;
  // Parsed even when the file is too large, since the fault found decides which message is given.
  const bool parsed = parseRecording(whole.bytes, recording, fault);
  if (whole.tooLarge) {
    // A line too long within the bytes read says more than the size.
    if (fault.find(" is too long") == std::string::npos) {
      fault = "it is larger than " + std::to_string(LARGEST_RECORDING >> 20) +
              " MiB, more than any recording";
    }
    error = path + ": " + fault;
    return false;
  }
  if (!parsed) {
    error = path + ": " + fault;
    return false;
  }
  warning.clear();
  if (recording.cutLine > 0) {
    warning = path + ": line " + std::to_string(recording.cutLine) +
              " is cut short (the disk was full when it was written?): it is played up to there";
  }
  text = std::move(whole.bytes);
  // Drops the cut line from the text too, so that it agrees with the entries. From "key a\nke"
  // only "key a\n" stays; otherwise anything appended later would join the fragment.
  if (recording.cutLine > 0) text.erase(text.rfind('\n') + 1);
  return true;
}

std::string recordingTargetFault(Files& files, const std::string& path) {
  const FileStatus looked = files.inspect(path);
  // A path with no file yet is no fault, and neither is an existing regular file.
  if (looked.fault == FileFault::NotFound) return {};
  if (looked.fault != FileFault::None) {
    return "cannot write the recording " + path + ": " + faultText(looked.fault);
  }
  if (looked.kind != FileKind::Regular) return notAFile(path, looked.kind, "a file to record in");
  return {};
}

}  // namespace guyworld
