// The top level: start-up, the World prompt, World set-up, play, losing end.
#pragma once

namespace guyworld {

[[noreturn]] void runGame();
// The start-up phase: the grid bounds, the grid, the cleared screen and the
// counters. runGame begins with it; tools and tests that run one step of the
// game begin with it too.
void startUp();
// Start-up's last step: AliveCount 1 and the flags at 0.
void initialiseGameState();
void askWorldNumber();
void setUpWorld();
[[noreturn]] void showLosingEnd();

}  // namespace guyworld
