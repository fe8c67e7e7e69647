// guyworld in a web page: the page calls guyworldRun for every fresh run of
// the game and shows how the run ended.
#include <emscripten.h>

#include <string>

#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "host_web/web_host.h"

namespace {

guyworld::WebHost host;
std::string endingMessage;

}  // namespace

extern "C" {

// Plays one game from its start-up to its ending; returns the ending's kind
// (0 the program's end, 1 a fatal error, 2 a break).
EMSCRIPTEN_KEEPALIVE int guyworldRun() {
  guyworld::resetGame(host);
  const guyworld::ProgramEnd ending = guyworld::runProgram([] { guyworld::runGame(); });
  endingMessage = ending.message;
  return static_cast<int>(ending.kind);
}

// The fatal error's message of the last run, empty for other endings.
EMSCRIPTEN_KEEPALIVE const char* guyworldEndingMessage() {
  return endingMessage.c_str();
}

}  // extern "C"
