// guyworld-replay: plays replays on the headless host and says where each
// departs from the end it expects; with --update it writes the end reached
// into each replay instead.
//
//   guyworld-replay [--update] [--worlds FOLDER] REPLAY...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_run.h"

namespace {

constexpr const char* USAGE = "usage: guyworld-replay [--update] [--worlds FOLDER] REPLAY...\n";

std::string readAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  int status = 0;
  for (const std::string& file : files) {
    bool ok = false;
    const std::string text = readAll(file, ok);
    guyworld::Recording replay;
    std::string error;
    if (!ok || !guyworld::parseRecording(text, replay, error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), ok ? error.c_str() : "cannot read it");
      status = 1;
      continue;
    }
    const guyworld::ReplayRun run = guyworld::runReplay(replay, worlds);
    if (!run.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), run.error.c_str());
      status = 1;
      continue;
    }
    if (update) {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << guyworld::withExpectations(text, run.end);
      std::printf("%s: the end it reaches is written (%s)\n", file.c_str(), run.end.ending.c_str());
      continue;
    }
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
