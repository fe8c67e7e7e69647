// guyworld-replay: plays replays on the headless host and says where each
// departs from the end it expects; with --update it writes the end reached
// into each replay instead.
//
//   guyworld-replay [--update] [--worlds FOLDER] REPLAY...
#include <cstdio>
#include <string>
#include <vector>

#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "replay_run.h"
#include "session/recording_file.h"

namespace {

constexpr const char* USAGE = "usage: guyworld-replay [--update] [--worlds FOLDER] REPLAY...\n";

}  // namespace

int main(int argc, char** argv) {
  bool update = false;
  std::string worlds = GUYWORLD_WORLDS_DIR;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--update") {
      update = true;
    } else if (argument == "--worlds" && i + 1 < argc) {
      // Takes the next argument as its value. As the last argument, --worlds fails the test above,
      // reaches the branch for unknown options and ends in the usage text.
      worlds = argv[++i];
    } else if (argument == "--help") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (!argument.empty() && argument[0] == '-') {
      std::fputs(USAGE, stderr);
      return 2;
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty()) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  // Once set to 1 it stays so: a replay that fails is reported and the loop goes on, so one run
  // covers the whole list.
  int status = 0;
  guyworld::Files& here = guyworld::currentFolderFiles();
  for (const std::string& file : files) {
    std::string text;
    guyworld::Recording replay;
    std::string error;
    std::string warning;
    if (!guyworld::readRecordingFile(here, file, replay, text, error, warning)) {
      std::fprintf(stderr, "guyworld-replay: %s\n", error.c_str());
      status = 1;
      continue;
    }
    // A warning leaves the status alone, and the replay is still played.
    if (!warning.empty()) std::fprintf(stderr, "guyworld-replay: %s\n", warning.c_str());
    const guyworld::ReplayRun run = guyworld::runReplay(replay, worlds);
    // Must be tested before the update below: a replay that could not be played has no end filled
    // in, and writing that would replace its real expectations with empty ones.
    if (!run.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), run.error.c_str());
      status = 1;
      continue;
    }
    if (update) {
      // An update compares nothing, so a changed end is no failure here. The text that was read
      // goes back to the same file with new expectation lines.
      const guyworld::FileFault fault =
          guyworld::writeWholeFile(here, file, guyworld::withExpectations(text, run.end));
      if (fault != guyworld::FileFault::None) {
        std::fprintf(stderr, "guyworld-replay: %s cannot be written: %s\n", file.c_str(),
                     guyworld::faultText(fault));
        status = 1;
        continue;
      }
      std::printf("%s: the end it reaches is written (%s)\n", file.c_str(), run.end.ending.c_str());
      continue;
    }
    // The difference carries its own line ends, so the format that prints it has none after it.
    const std::string difference = guyworld::firstDifference(replay, run);
    if (difference.empty()) {
      std::printf("%s: reaches its end\n", file.c_str());
    } else {
      std::printf("%s: departs from its end\n%s", file.c_str(), difference.c_str());
      status = 1;
    }
  }
  return status;
}
