#pragma once

namespace guyworld {

void resolveTurn();

}  // namespace guyworld
