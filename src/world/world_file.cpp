#include "world/world_file.h"

#include <string>

#include "state/game_state.h"

namespace guyworld {
namespace {

constexpr std::size_t BASE_NAME_LIMIT = 8;
constexpr const char* EXTENSION = ".dat";

}  // namespace

void buildWorldFileName(std::string_view answer, std::string_view defaultName) {
  gameState.typedName = answer.empty() ? std::string(defaultName) : std::string(answer);
  gameState.worldFileName = gameState.typedName.substr(0, BASE_NAME_LIMIT) + EXTENSION;
}

}  // namespace guyworld
