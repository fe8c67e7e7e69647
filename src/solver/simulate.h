// The move rules played on a whole grid, one turn at a time, as the game
// plays them: the Guy located anew each turn, reads beyond the grid's edge
// giving Wall and writes there dropped. Small and plain on purpose: it is
// the reference the search is checked against.
#pragma once

#include "solver/board.h"

namespace guyworld::solver {

struct Play {
  Board board;
  // The Guy's cell as last located; kept when a turn finds no Guy.
  int guyColumn = 0;
  int guyRow = 0;
  bool alive = true;
  bool won = false;
};

enum class StepOutcome { Walked, Pushed, Filled, Stopped, Fell, SteppedOnBlack, Won };

Play startPlay(const Board& board);
// One turn with one direction key. A Play that has ended stays as it is.
StepOutcome step(Play& play, Move move);

// A replay of moves from the start of a World, with what a player would see.
struct Replay {
  Play end;
  int moves = 0;  // moves made until the game ended or the moves ran out
  int pushes = 0;
  int holesFilled = 0;
  int rocksPushed = 0;  // distinct Rocks, followed from cell to cell
};
Replay replay(const Board& board, const std::vector<Move>& moves);

}  // namespace guyworld::solver
