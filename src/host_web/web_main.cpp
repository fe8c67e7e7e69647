// guyworld in a web page: the page calls guyworldRun for every start of the
// program, and shows how it ended. As ./play starts the desktop game, the
// run plays again after every game played out; only the endings that end
// the program (Escape, Ctrl+Break) come back to the page.
#include <emscripten.h>

#include <string>

#include "display/screen.h"
#include "host_web/web_files.h"
#include "host_web/web_host.h"
#include "session/session.h"
#include "world/text_files.h"
#include "world/world.h"

namespace {

guyworld::WebHost host;
guyworld::BrowserFiles files;
std::string endingMessage;

}  // namespace

extern "C" {

// Runs the program to its ending; returns the ending's name (EndProgram,
// FatalError, Break), which the page turns into its words. With a recording
// (Show me) the run plays it back first, as --replay does, until a key.
EMSCRIPTEN_KEEPALIVE const char* guyworldRun(const char* replayPath) {
  guyworld::SessionOptions options;
  options.again = true;
  options.replayPath = replayPath;
  guyworld::useGameFiles(files);
  guyworld::Session session(files);
  std::string error;
  // Without a recording to play there is nothing to refuse; a changed World
  // refuses one.
  if (!session.prepare(options, error)) {
    endingMessage = error;
    return guyworld::endingKindName(guyworld::EndingKind::FatalError);
  }
  const guyworld::SessionEnd end = session.run(host);
  endingMessage = end.ending.message;
  return guyworld::endingKindName(end.ending.kind);
}

// The fatal error's message of the last run, empty for other endings.
EMSCRIPTEN_KEEPALIVE const char* guyworldEndingMessage() {
  return endingMessage.c_str();
}

// The cells of a whole World file, one a line: the page tells by them a
// World that its editor left unfinished.
EMSCRIPTEN_KEEPALIVE int guyworldPlayfieldCells() {
  return guyworld::PLAYFIELD_CELLS;
}

}  // extern "C"
