#pragma once

namespace guyworld {

void editWorld();

}  // namespace guyworld
