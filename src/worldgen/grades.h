// What each grade asks of a generated World: the room it is drawn in and the
// bands its proven solution must fall into. The effort bands follow one
// another without overlap, so a harder grade always asks more of the player.
#pragma once

namespace guyworld::worldgen {

inline constexpr int FIRST_GRADE = 1;
inline constexpr int LAST_GRADE = 10;

struct Grade {
  // The room's inside, before it is turned or mirrored.
  int widthFrom, widthTo;
  int heightFrom, heightTo;
  // Walls across the room, each with a Hole in its one gap: a Rock must
  // fill every one of them on the way to the Ending.
  int gatesFrom, gatesTo;
  // The Rock for a gate lies up to this many parts before it: the Guy must
  // take it through the gates he has filled already.
  int rockReach;
  int spareRocksFrom, spareRocksTo;
  int blackPools;
  int pillarsFrom, pillarsTo;
  int looseHolesFrom, looseHolesTo;
  // The proven solution's moves + 2 x pushes lie in [effortFrom, effortTo).
  int effortFrom, effortTo;
  // Of the positions the Guy can reach alive, the share (in percent) that
  // can no longer be won lies in [deadEndPercent, deadEndPercentTo).
  int deadEndPercent, deadEndPercentTo;
};

// FIRST_GRADE to LAST_GRADE.
const Grade& gradeOf(int grade);

// A proven solution's effort: what the player must do, pushes counted twice.
inline int effortOf(int moves, int pushes) {
  return moves + 2 * pushes;
}

}  // namespace guyworld::worldgen
