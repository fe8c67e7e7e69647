/*
 * Plays moves on a copy of a World and keeps count. step() changes a Play in place and marks it
 * dead or won; replay() feeds moves through step() until that happens or they run out, and uses
 * the Guy's cell that step() leaves in the Play to tell which Rock a push moved.
 */
#include "solver/simulate.h"

#include <map>
#include <set>

namespace guyworld::solver {

Play startPlay(const World& world) {
  Play play;
  play.world = world;
  return play;
}

MoveOutcome step(Play& play, Move move) {
  if (!play.alive || play.won) return MoveOutcome::Blocked;
  if (std::optional<int> guy = locateGuy(play.world)) play.guy = {columnOf(*guy), rowOf(*guy)};
  const MoveOutcome outcome = applyMove(play.world, play.guy, move).outcome;
  if (isDeath(outcome)) play.alive = false;
  if (outcome == MoveOutcome::Won) play.won = true;
  return outcome;
}

Replay replay(const World& world, const std::vector<Move>& moves) {
  Replay result;
  result.end = startPlay(world);
  // Each Rock keeps a number as it travels, so pushes of one Rock count once.
  std::map<int, int> rockAt;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    // The key is the cell a Rock stands on now, the value the cell it started from, which serves
    // as its number.
    if (world.cells[static_cast<std::size_t>(cell)] == Rock) rockAt[cell] = cell;
  }
  std::set<int> pushed;
  for (Move move : moves) {
    if (!result.end.alive || result.end.won) break;
    const MoveOutcome outcome = step(result.end, move);
    ++result.moves;
    if (!isPush(outcome)) continue;
    ++result.pushes;
    const CellPos guy = result.end.guy;
    // A Guy at column 3 pushing Right had the Rock at column 4, and it comes to rest at column 5,
    // two steps from him.
    const int nc = guy.column + 2 * columnStep(move);
    const int nr = guy.row + 2 * rowStep(move);
    // The Guy's cell was located before the move; the Rock was one step on.
    const int from = cellIndex(guy.column + columnStep(move), guy.row + rowStep(move));
    const auto found = rockAt.find(from);
    const int identity = found == rockAt.end() ? from : found->second;
    // A Rock gone into a Hole is not entered again, but its number stays in `pushed`.
    if (found != rockAt.end()) rockAt.erase(found);
    pushed.insert(identity);
    if (outcome == MoveOutcome::Filled) {
      ++result.holesFilled;
    } else if (inGrid(nc, nr)) {
      rockAt[cellIndex(nc, nr)] = identity;
    }
  }
  result.rocksPushed = static_cast<int>(pushed.size());
  return result;
}

}  // namespace guyworld::solver
