#include "solver/simulate.h"

#include <map>
#include <set>

namespace guyworld::solver {
namespace {

int readCell(const Board& board, int column, int row) {
  return inGrid(column, row) ? board.at(column, row) : Wall;
}

void writeCell(Board& board, int column, int row, int code) {
  if (inGrid(column, row)) board.set(column, row, code);
}

}  // namespace

Play startPlay(const Board& board) {
  Play play;
  play.board = board;
  return play;
}

StepOutcome step(Play& play, Move move) {
  if (!play.alive || play.won) return StepOutcome::Stopped;
  if (std::optional<int> guy = locateGuy(play.board)) {
    play.guyColumn = columnOf(*guy);
    play.guyRow = rowOf(*guy);
  }
  Board& board = play.board;
  const int gc = play.guyColumn, gr = play.guyRow;
  const int nc = gc + columnStep(move), nr = gr + rowStep(move);
  const int bc = nc + columnStep(move), br = nr + rowStep(move);
  switch (readCell(board, nc, nr)) {
    case Floor:
      writeCell(board, gc, gr, Floor);
      writeCell(board, nc, nr, Guy);
      return StepOutcome::Walked;
    case Rock:
      if (readCell(board, bc, br) == Floor) {
        writeCell(board, gc, gr, Floor);
        writeCell(board, nc, nr, Guy);
        writeCell(board, bc, br, Rock);
        return StepOutcome::Pushed;
      }
      if (readCell(board, bc, br) == Hole) {
        writeCell(board, gc, gr, Floor);
        writeCell(board, nc, nr, Guy);
        writeCell(board, bc, br, Floor);
        return StepOutcome::Filled;
      }
      return StepOutcome::Stopped;
    case Hole:
      writeCell(board, gc, gr, Floor);
      play.alive = false;
      return StepOutcome::Fell;
    case Ending:
      play.won = true;
      return StepOutcome::Won;
    case Black:
      play.alive = false;
      return StepOutcome::SteppedOnBlack;
    default:
      return StepOutcome::Stopped;
  }
}

Replay replay(const Board& board, const std::vector<Move>& moves) {
  Replay result;
  result.end = startPlay(board);
  // Each Rock keeps a number as it travels, so pushes of one Rock count once.
  std::map<int, int> rockAt;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    if (board.cells[static_cast<std::size_t>(cell)] == Rock) rockAt[cell] = cell;
  }
  std::set<int> pushed;
  for (Move move : moves) {
    if (!result.end.alive || result.end.won) break;
    const StepOutcome outcome = step(result.end, move);
    ++result.moves;
    if (outcome != StepOutcome::Pushed && outcome != StepOutcome::Filled) continue;
    ++result.pushes;
    const int nc = result.end.guyColumn + 2 * columnStep(move);
    const int nr = result.end.guyRow + 2 * rowStep(move);
    // The Guy's cell was located before the move; the Rock was one step on.
    const int from =
        cellIndex(result.end.guyColumn + columnStep(move), result.end.guyRow + rowStep(move));
    const auto found = rockAt.find(from);
    const int identity = found == rockAt.end() ? from : found->second;
    if (found != rockAt.end()) rockAt.erase(found);
    pushed.insert(identity);
    if (outcome == StepOutcome::Filled) {
      ++result.holesFilled;
    } else if (inGrid(nc, nr)) {
      rockAt[cellIndex(nc, nr)] = identity;
    }
  }
  result.rocksPushed = static_cast<int>(pushed.size());
  return result;
}

}  // namespace guyworld::solver
