// The page's check of a World file brought in by the player: the game itself
// loads it on the headless host, as a player would (World 1, the name typed
// at the file prompt), in a program of its own beside the page's game, so a
// check never touches the game that is running there.
#include <emscripten.h>

#include <string>

#include "display/keys.h"
#include "display/screen.h"
#include "files_desktop/desktop_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/text_files.h"

namespace {

std::string message;

}  // namespace

extern "C" {

// Loads NAME.dat of the current folder; returns 1 when the game loads it
// and comes to Calibration, 0 when it stops with a fatal error, whose
// message guyworldCheckMessage then gives.
EMSCRIPTEN_KEEPALIVE int guyworldCheckWorld(const char* name) {
  guyworld::HeadlessHost host;
  // The World, its name and Enter; then a key for the report of a fatal
  // error, or the first key of Calibration for a World that loads.
  host.key("1").type(name).key(guyworld::keys::ENTER).key(" ");
  guyworld::useGameFiles(guyworld::currentFolderFiles());
  guyworld::resetGame(host);
  const guyworld::ProgramEnd ending = guyworld::runProgram([] { guyworld::runGame(); });
  const bool loads = ending.kind != guyworld::EndingKind::FatalError;
  message = loads ? "" : ending.message;
  return loads ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* guyworldCheckMessage() {
  return message.c_str();
}

}  // extern "C"
