/*
 * Keeps the player's answer as two names in the shared game state, and turns a World into the text
 * of its file.
 */
#include "world/world_file.h"

#include <string>

#include "world/game.h"
#include "world/number_text.h"
#include "world/world.h"

namespace guyworld {

void buildWorldFileName(std::string_view answer, std::string_view defaultName) {
  theGame().state.typedName = answer.empty() ? std::string(defaultName) : std::string(answer);
  // The cut touches only the file name: "Labyrinth" stays whole in typedName and gives
  // "Labyrint.dat".
  theGame().state.worldFileName =
      theGame().state.typedName.substr(0, WORLD_NAME_LIMIT) + WORLD_FILE_EXTENSION;
}

std::string worldFileBytes(const World& world) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(PLAYFIELD_CELLS) * 5);
  forEachPlayfieldCell(
      [&](int column, int row) { bytes += numberLine(static_cast<float>(world.at(column, row))); });
  return bytes;
}

}  // namespace guyworld
