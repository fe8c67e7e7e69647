// One candidate World of a grade: a room closed by Walls in the middle of
// the playfield, split by Walls across it whose one gap each holds a Hole,
// the Guy in the first part, the Ending in the last, Rocks to fill the
// gaps, and Black, pillars and loose Holes in the way. Whether it can be
// won, and how hard it is, only the solver tells.
#pragma once

#include "world/world.h"
#include "worldgen/grades.h"
#include "worldgen/random.h"

namespace guyworld::worldgen {

World sketchWorld(const Grade& grade, Random& random);

}  // namespace guyworld::worldgen
