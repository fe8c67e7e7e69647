/*
 * Resets the text files, then the Screen, and last overwrites the shared Game.
 */
#include "flow/game_reset.h"

#include "display/screen.h"
#include "world/game.h"
#include "world/text_files.h"

namespace guyworld {

void resetGame(Host& host) {
  resetTextFiles();
  resetScreen(&host);
  theGame() = Game{};
}

}  // namespace guyworld
