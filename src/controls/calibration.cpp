/*
 * Shows a prompt, fills each entry of ControlKeys in turn with the next key pressed, and blanks
 * the prompt once the last one is set.
 */
#include "controls/calibration.h"

#include "display/palette.h"
#include "display/screen.h"
#include "world/game.h"

namespace guyworld {
namespace {

constexpr const char* CALIBRATION_MESSAGE = "Calibration: Press up, down, left, right !";
// Covers the message and the 17 columns after it, columns 20 to 78.
constexpr std::size_t CALIBRATION_ERASE_WIDTH = 59;

}  // namespace

void calibrateControls() {
  setColor(BRIGHT_WHITE_COLOUR);
  locate(12, 20);
  printLine(CALIBRATION_MESSAGE);
  for (std::string& direction : theGame().ControlKeys) {
    do {
      theGame().state.lastKey.clear();
      theGame().state.lastKey = pollKey();
      // Escape is turned back into an empty key, so the loop keeps waiting and it cannot become a
      // direction.
      if (theGame().state.lastKey == keys::ESCAPE) theGame().state.lastKey.clear();
    } while (theGame().state.lastKey.empty());
    direction = theGame().state.lastKey;
  }
  locate(12, 20);
  printLine(std::string(CALIBRATION_ERASE_WIDTH, ' '));
}

}  // namespace guyworld
