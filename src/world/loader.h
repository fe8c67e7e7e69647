#pragma once

namespace guyworld {

void loadWorld();

}  // namespace guyworld
