// The solver: a search over positions (the Guy's cell, the Rocks and the
// Holes not yet filled) with the game's move rules. It finds a winning
// sequence with the fewest moves, among those the fewest pushes, or proves
// that there is none.
#pragma once

#include <cstddef>
#include <vector>

#include "world/world.h"

namespace guyworld::solver {

// What the searches from push to push may use. Each is on unless left out
// (guyworld-solve --without NAME), which is there to measure what it buys.
struct Techniques {
  bool pairs = true;   // the bound from pairs of Rocks (bounds.h)
  bool quick = true;   // quick searches for a solution before the proof
  bool deeper = true;  // of equal estimates, the position further on first
};

struct SearchLimits {
  // The search gives up rather than hold more than this many bytes.
  std::size_t maxMemory = std::size_t{1} << 30;
  // The proof that a solution is the shortest stops after weighing this many
  // pushes (a few seconds' work; the walks between pushes count too, a push
  // for every 20 cells), and the solution found is answered as not proved
  // shortest: a bound on the work rather than the time, so that the answer
  // is the same on every machine.
  std::size_t maxProofPushes = 4'000'000;
  Techniques use = {};
};

enum class Verdict { Winnable, NotWinnable, NoGuy, GaveUp };
const char* verdictName(Verdict verdict);

// One of the searches that solve() ran, in order.
struct Phase {
  const char* name;     // "quick", "quick by the next fill", "proof"
  const char* outcome;  // "a win", "no win", "nothing shorter", "stopped"
  std::size_t moves;    // of the win it found, if any
  std::size_t positions;
  std::size_t memory;
};

struct Solution {
  Verdict verdict = Verdict::NotWinnable;
  std::vector<Move> moves;  // the winning sequence; its last move reaches an Ending
  int pushes = 0;
  std::size_t positionsExplored = 0;  // positions the searches stored
  std::size_t memoryUsed = 0;         // the most bytes a search held
  // For a win: whether no solution is shorter (or has fewer pushes among
  // the shortest). When not, the fewest moves any win takes, as far as the
  // proof came.
  bool shortest = true;
  int fewestMoves = 0;
  std::vector<Phase> phases;
};

// A move that would take the Guy off the playfield is not followed, as the
// locator would lose him there; Worlds closed by Walls never offer one.
//
// solve() searches the positions right after each push and walks the Guy
// between them by the shortest way. First it looks for some solution,
// heading for a win fill by fill; then it proves the shortest, best first by
// the cost so far and a lower bound on the rest (bounds.h), leaving out what
// cannot beat the best win in hand. When the proof stops at its limit the
// best win found is the answer, not proved shortest; "not winnable" is only
// answered when every position that might win has been seen. With more than
// one Guy on the playfield (the locator may then hand the moves to another)
// it falls back to solveStepByStep(), one position per move, breadth first.
Solution solve(const World& board, const SearchLimits& limits = {});
Solution solveStepByStep(const World& board, const SearchLimits& limits = {});

// Every position reachable from the start with the Guy alive, and which of
// them still allow a win. A dead end is a reachable position from which no
// sequence of moves wins; a trap is a single move from a winnable position
// into a dead end.
struct DeadEndReport {
  Verdict verdict = Verdict::NotWinnable;
  std::size_t positions = 0;
  std::size_t winnable = 0;
  std::size_t deadEnds = 0;
  std::size_t trapMoves = 0;
  // Positions along the shortest solution with a trap among their moves.
  std::size_t trapsOnSolution = 0;
  // Positions told apart only by the Rocks, the Holes and the area the Guy
  // can walk in; zero from the step-by-step count.
  std::size_t areas = 0;
  Solution solution;  // the same one solve() gives
};
// Walks area by area (within one the Guy goes anywhere and back, so its
// positions are all dead ends or none are); with more than one Guy it falls
// back to countDeadEndsStepByStep(), which visits every position.
DeadEndReport countDeadEnds(const World& board, const SearchLimits& limits = {});
DeadEndReport countDeadEndsStepByStep(const World& board, const SearchLimits& limits = {});

}  // namespace guyworld::solver
