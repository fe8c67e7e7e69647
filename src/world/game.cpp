#include "world/game.h"

namespace guyworld::detail {

Game game;

}  // namespace guyworld::detail
