// guyworld: the game in a window on the desktop.
//
//   guyworld                  the game
//   guyworld [--again] [--record FILE] [--replay FILE [--replay-speed KEYS]]
//                             the game, again after each game played out,
//                             recorded, played back from a recording
//   guyworld --report TEXT    the fatal error report of TEXT, for a launcher
//                             that cannot start the game, in the window where
//                             the player sees it
//   guyworld --help | --version
//                             answered on standard output, without a window,
//                             so they work without a display
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/screen.h"
#include "files_desktop/desktop_files.h"
#include "files_desktop/process_files.h"
#include "flow/game_reset.h"
#include "host_sdl/display_loss.h"
#include "host_sdl/sdl_host.h"
#include "session/options.h"
#include "session/session.h"
#include "world/text_files.h"

namespace {

constexpr const char* USAGE =
    "usage: guyworld [--again] [--record FILE] [--replay FILE [--replay-speed KEYS]]\n"
    "       guyworld --help | --version\n";
constexpr const char* DESCRIPTION =
    "A keyboard puzzle game of Rocks, Holes and one Guy, in a window. It plays\n"
    "and builds the World files (NAME.dat) of the folder it is started in;\n"
    "guyworld-launch starts it in the player's World folder.\n";
constexpr const char* ANSWER_OPTIONS_HELP =
    "  --help                show this help and exit\n"
    "  --version             show the version and exit\n";

// What the command line asks for; with no arguments, the game.
enum class Request { Play, Help, Version, Misuse };

std::string launcherReport;

// Like a stop signal, but with no screen left for a report: what was
// written is kept, and standard error says what happened.
[[noreturn]] void endForLostDisplay() {
  const bool written = guyworld::closeAllFilesUnreported();
  std::fprintf(
      stderr, "guyworld: the connection to the display was lost; %s\n",
      written ? "the World files are written and closed" : "a World file could not be written out");
  std::_Exit(1);
}

// Misuse, with the usage on standard error, for arguments that are not ours.
Request readCommandLine(int argc, char** argv, guyworld::SessionOptions& options) {
  if (argc == 3 && std::string_view(argv[1]) == "--report") {
    launcherReport = argv[2];
    return Request::Play;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return Request::Help;
    if (argument == "--version") return Request::Version;
    std::string error;
    switch (guyworld::readSessionOption(argc, argv, i, options, error)) {
      case guyworld::OptionRead::Taken:
        continue;
      case guyworld::OptionRead::Misuse:
        std::fprintf(stderr, "guyworld: %s\n", error.c_str());
        break;
      case guyworld::OptionRead::NotOurs:
        std::fprintf(stderr, "guyworld: unknown argument %s\n", argv[i]);
        break;
    }
    std::fputs(USAGE, stderr);
    std::fputs(guyworld::SESSION_OPTIONS_HELP, stderr);
    std::fputs(ANSWER_OPTIONS_HELP, stderr);
    return Request::Misuse;
  }
  return Request::Play;
}

}  // namespace

int main(int argc, char** argv) {
  guyworld::prepareProcessFiles();
  guyworld::SessionOptions options;
  switch (readCommandLine(argc, argv, options)) {
    case Request::Help:
      std::fputs(USAGE, stdout);
      std::fputs(DESCRIPTION, stdout);
      std::fputs(guyworld::SESSION_OPTIONS_HELP, stdout);
      std::fputs(ANSWER_OPTIONS_HELP, stdout);
      return 0;
    case Request::Version:
      std::printf("guyworld %s\n", GUYWORLD_VERSION);
      return 0;
    case Request::Misuse:
      return 2;
    case Request::Play:
      break;
  }
  // The game, its recordings and its replays are files of the folder it is
  // started in.
  guyworld::useGameFiles(guyworld::currentFolderFiles());
  // Before any window: a recording that cannot be played back or made is
  // said on standard error.
  guyworld::Session session(guyworld::currentFolderFiles());
  if (std::string error; !session.prepare(options, error)) {
    std::fprintf(stderr, "guyworld: %s\n", error.c_str());
    return 1;
  }
  if (!session.warning().empty()) std::fprintf(stderr, "guyworld: %s\n", session.warning().c_str());
  guyworld::setDisplayLostEnding(endForLostDisplay);
  guyworld::SdlHost host;
  if (!host.open()) {
    // Without a display there is no screen for any message and no key to end
    // a wait, so say so here rather than run invisibly.
    std::fprintf(stderr, "guyworld: cannot open a window: %s\n", host.openError().c_str());
    if (!launcherReport.empty()) std::fprintf(stderr, "guyworld: %s\n", launcherReport.c_str());
    return 1;
  }
  if (launcherReport.empty()) {
    session.run(host);
  } else {
    guyworld::resetGame(host);
    guyworld::runProgram([] { guyworld::reportFatalError(launcherReport); });
  }
  host.shutdown();
  // Every ending of the game, a fatal error or a break included, ends with
  // status 0.
  return 0;
}
