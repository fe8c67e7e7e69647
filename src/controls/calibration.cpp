#include "controls/calibration.h"

#include "display/palette.h"
#include "display/screen.h"
#include "state/game_state.h"

namespace guyworld {
namespace {

constexpr const char* CALIBRATION_MESSAGE = "Calibration: Press up, down, left, right !";
// Covers the message and the 17 columns after it, columns 20 to 78.
constexpr std::size_t CALIBRATION_ERASE_WIDTH = 59;

}  // namespace

ControlKeySet ControlKeys;

void calibrateControls() {
  setColor(BRIGHT_WHITE_COLOUR);
  locate(12, 20);
  printLine(CALIBRATION_MESSAGE);
  for (std::string& direction : ControlKeys) {
    do {
      gameState.lastKey.clear();
      gameState.lastKey = pollKey();
      if (gameState.lastKey == keys::ESCAPE) gameState.lastKey.clear();
    } while (gameState.lastKey.empty());
    direction = gameState.lastKey;
  }
  locate(12, 20);
  printLine(std::string(CALIBRATION_ERASE_WIDTH, ' '));
}

}  // namespace guyworld
