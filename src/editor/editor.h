// The World editor: builds a World file cell by cell from digit keys. Its
// flags and keys are the Game's editor (emptied at the start of every
// editWorld), so the soak can follow the editor's fills.
#pragma once

namespace guyworld {

void editWorld();

}  // namespace guyworld
