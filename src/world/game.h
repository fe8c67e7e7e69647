// The game's state in one object: everything the game's steps share, from
// program start to its end. The steps take no arguments and reach it through
// theGame(); the game's one reset (resetGame) is one assignment of a fresh Game.
// The Screen's state and the open files are the doors' own.
#pragma once

#include "state/game_state.h"
#include "world/grid.h"

namespace guyworld {

struct Game {
  GameState state;
  // The life counter, kept with the GameState: turns run while it is at least 1.
  int AliveCount = 0;
  WorldGrid grid;
  ControlKeySet ControlKeys;
  EditorState editor;
};

namespace detail {
extern Game game;
}  // namespace detail

// Inline, as the grid's cells are read through it in the passes over the
// playfield.
inline Game& theGame() {
  return detail::game;
}

}  // namespace guyworld
