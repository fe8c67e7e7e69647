// Plays one scripted game in a given folder and prints its outcome, so that a
// test running as root can have a game played by an unprivileged user, for
// whom the folder's permissions count.
//
//   guyworld_fault_game FOLDER STEP...
//
// A STEP is a key of one character ("1"), text=abc (one key per character),
// a key by its name (Enter, Escape, Up, ...), or an action at that point of the
// script: chmod=MODE:NAME (octal), remove=NAME, kill (SIGKILL to the game,
// as from another terminal), game=OUT:STEP,STEP... (another game in the same
// folder, as a second player would start it; its outcome goes to OUT).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "display/screen.h"
#include "faults/fault_host.h"
#include "files_desktop/desktop_files.h"
#include "files_desktop/process_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "world/text_files.h"

namespace {

using guyworld::testing::FaultHost;
namespace keys = guyworld::keys;

std::string self;

bool addStep(FaultHost& host, const std::string& step) {
  const std::optional<std::string> key = guyworld::keyFromName(step);
  if (step.rfind("text=", 0) != 0 && key) {
    host.key(*key);
  } else if (step.rfind("text=", 0) == 0) {
    host.type(step.substr(5));
  } else if (step.rfind("chmod=", 0) == 0 && step.find(':') != std::string::npos) {
    const std::size_t colon = step.find(':');
    const auto mode =
        static_cast<mode_t>(std::strtoul(step.substr(6, colon - 6).c_str(), nullptr, 8));
    const std::string name = step.substr(colon + 1);
    host.then([mode, name] { ::chmod(name.c_str(), mode); });
  } else if (step.rfind("remove=", 0) == 0) {
    const std::string name = step.substr(7);
    host.then([name] { ::unlink(name.c_str()); });
  } else if (step == "kill") {
    host.then([] { ::kill(::getpid(), SIGKILL); });
  } else if (step.rfind("game=", 0) == 0 && step.find(':') != std::string::npos) {
    const std::size_t colon = step.find(':');
    const std::string out = step.substr(5, colon - 5);
    std::string command = "'" + self + "' . " + step.substr(colon + 1);
    for (char& c : command) {
      if (c == ',') c = ' ';
    }
    command += " >'" + out + "'";
    // The inner game's ending shows in its output, which the test reads.
    host.then([command] { [[maybe_unused]] const int status = std::system(command.c_str()); });
  } else if (step.size() == 1) {
    host.key(step);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: guyworld_fault_game FOLDER STEP...\n");
    return 2;
  }
  // As the game's own start does, in the folder it was started in.
  guyworld::prepareProcessFiles();
  guyworld::useGameFiles(guyworld::currentFolderFiles());
  char exe[4096];
  const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  self.assign(exe, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
  FaultHost host;
  for (int i = 2; i < argc; ++i) {
    if (!addStep(host, argv[i])) {
      std::fprintf(stderr, "unknown step %s\n", argv[i]);
      return 2;
    }
  }
  guyworld::resetGame(host);
  const guyworld::ProgramEnd ending = guyworld::runProgram(&guyworld::runGame);
  std::fputs(formatOutcome(guyworld::testing::outcomeOf(ending)).c_str(), stdout);
  return ending.status;
}
