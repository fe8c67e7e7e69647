// The top level: start-up, the World prompt, World set-up, play, losing end.
#pragma once

namespace guyworld {

[[noreturn]] void runGame();
void askWorldNumber();
void setUpWorld();
[[noreturn]] void showLosingEnd();

}  // namespace guyworld
