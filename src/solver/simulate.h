// The move rule played on a whole World, one turn at a time, as the game
// plays it: the Guy located anew each turn, kept where he was when the
// locator finds none. Small and plain on purpose: it is the reference the
// searches are checked against.
#pragma once

#include "world/world.h"

namespace guyworld::solver {

struct Play {
  World world;
  // The Guy's cell as last located; kept when a turn finds no Guy.
  CellPos guy;
  bool alive = true;
  bool won = false;
};

Play startPlay(const World& world);
// One turn with one direction key. A Play that has ended stays as it is.
MoveOutcome step(Play& play, Move move);

// A replay of moves from the start of a World, with what a player would see.
struct Replay {
  Play end;
  int moves = 0;  // moves made until the game ended or the moves ran out
  int pushes = 0;
  int holesFilled = 0;
  int rocksPushed = 0;  // distinct Rocks, followed from cell to cell
};
Replay replay(const World& world, const std::vector<Move>& moves);

}  // namespace guyworld::solver
