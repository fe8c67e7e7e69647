/*
 * Plays one move on a World and reports what it did. applyMove decides from the next cell and,
 * behind a Rock, the one beyond; each write goes through World's bounds-checked access and is
 * noted in the MoveResult in drawing order. Blocked is the outcome a result starts with, so a case
 * that changes nothing just breaks out. No position is kept between moves: locateGuy gets it from
 * the grid.
 */
#include "world/world.h"

namespace guyworld {
namespace {

void note(MoveResult& result, int column, int row, int tile) {
  // The array holds three changes, which a push fills: two from stepGuy and one for the Rock.
  result.changes[static_cast<std::size_t>(result.changeCount++)] = {column, row, tile};
}

// The Guy leaves his cell for the next one.
void stepGuy(World& world, MoveResult& result, CellPos guy, int nColumn, int nRow) {
  world.write(guy.column, guy.row, Floor);
  note(result, guy.column, guy.row, Floor);
  world.write(nColumn, nRow, Guy);
  note(result, nColumn, nRow, Guy);
}

}  // namespace

char moveLetter(Move move) {
  static constexpr char LETTERS[4] = {'U', 'D', 'L', 'R'};
  return LETTERS[moveIndex(move)];
}

std::string movesText(const std::vector<Move>& moves) {
  std::string text;
  text.reserve(moves.size());
  for (Move move : moves)
    text += moveLetter(move);
  return text;
}

MoveResult applyMove(World& world, CellPos guy, Move move) {
  MoveResult result;
  const int nColumn = guy.column + columnStep(move);
  const int nRow = guy.row + rowStep(move);
  const int bColumn = nColumn + columnStep(move);
  const int bRow = nRow + rowStep(move);
  // Nothing tests for a Wall: it stops the Guy by matching no case.
  switch (world.read(nColumn, nRow)) {
    case Floor:
      stepGuy(world, result, guy, nColumn, nRow);
      result.outcome = MoveOutcome::Moved;
      break;
    case Rock: {
      const int beyond = world.read(bColumn, bRow);
      // Tested before the first write, so a refused push leaves World and result untouched. Past
      // the grid's edge the read gives Wall, which refuses too.
      if (beyond != Floor && beyond != Hole) break;
      stepGuy(world, result, guy, nColumn, nRow);
      // A Rock pushed into a Hole fills it: both are gone.
      const int left = beyond == Floor ? Rock : Floor;
      world.write(bColumn, bRow, left);
      note(result, bColumn, bRow, left);
      result.outcome = beyond == Floor ? MoveOutcome::Pushed : MoveOutcome::Filled;
      break;
    }
    case Hole:
      // The Guy falls in; the Hole stays.
      world.write(guy.column, guy.row, Floor);
      note(result, guy.column, guy.row, Floor);
      result.outcome = MoveOutcome::Fell;
      break;
    case Ending:
      // Nothing is written: the Guy stays in his old cell and the Ending keeps its own.
      result.outcome = MoveOutcome::Won;
      break;
    case Black:
      result.outcome = MoveOutcome::SteppedOnBlack;
      break;
    default:
      break;
  }
  return result;
}

std::optional<int> locateGuy(const World& world) {
  std::optional<int> found;
  forEachPlayfieldCell([&](int column, int row) {
    // A later Guy replaces an earlier one, so the scan must run to its end.
    if (world.at(column, row) == Guy) found = cellIndex(column, row);
  });
  return found;
}

}  // namespace guyworld
