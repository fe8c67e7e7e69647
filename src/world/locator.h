/*
 * Two scans that set guyPos, from file or grid.
 */
#pragma once

namespace guyworld {

void locateGuyFromFile();
void locateGuyFromGrid();

}  // namespace guyworld
