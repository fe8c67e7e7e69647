#include "support/reference_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "solver/simulate.h"

namespace guyworld::testing {
namespace {

// A position is the whole grid and the Guy's cell as last located; kept as
// the cells that differ from the start, since small Worlds change few.
struct Position {
  std::vector<std::pair<int, int>> changed;  // cell, code
  int guyColumn = 0;
  int guyRow = 0;
};

// The cell last located matters only while no Guy can be located.
Position positionOf(const World& start, const solver::Play& play) {
  Position position{{}, play.guy.column, play.guy.row};
  if (std::optional<int> guy = locateGuy(play.world)) {
    position.guyColumn = columnOf(*guy);
    position.guyRow = rowOf(*guy);
  }
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    const int code = play.world.cells[static_cast<std::size_t>(cell)];
    if (code != start.cells[static_cast<std::size_t>(cell)])
      position.changed.push_back({cell, code});
  }
  return position;
}

solver::Play playOf(const World& start, const Position& position) {
  solver::Play play = solver::startPlay(start);
  for (const auto& [cell, code] : position.changed)
    play.world.cells[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(code);
  play.guy.column = position.guyColumn;
  play.guy.row = position.guyRow;
  return play;
}

std::string keyOf(const Position& position) {
  std::string key = std::to_string(position.guyColumn) + "," + std::to_string(position.guyRow);
  for (const auto& [cell, code] : position.changed)
    key += ";" + std::to_string(cell) + "=" + std::to_string(code);
  return key;
}

struct Node {
  Position position;
  int moves = 0;
  int pushes = 0;
  bool wins = false;               // one move wins from here
  std::vector<std::size_t> nexts;  // positions one move on
};

}  // namespace

ReferenceAnswer referenceSearch(const World& board, std::size_t maxPositions) {
  std::vector<Node> nodes;
  std::map<std::string, std::size_t> seen;
  Node start;
  if (std::optional<int> guy = locateGuy(board)) {
    start.position.guyColumn = columnOf(*guy);
    start.position.guyRow = rowOf(*guy);
  }
  seen[keyOf(start.position)] = 0;
  nodes.push_back(start);
  ReferenceAnswer answer;
  // Breadth first: nodes are in order of moves, and a node's pushes are the
  // fewest of its shortest ways once the layer before it is done.
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    for (Move move : MOVES) {
      solver::Play play = playOf(board, nodes[at].position);
      const MoveOutcome outcome = solver::step(play, move);
      const int pushes =
          nodes[at].pushes + (outcome == MoveOutcome::Pushed || outcome == MoveOutcome::Filled);
      if (outcome == MoveOutcome::Won) {
        nodes[at].wins = true;
        const int moves = nodes[at].moves + 1;
        if (!answer.winnable || moves < answer.moves ||
            (moves == answer.moves && pushes < answer.pushes)) {
          answer = {true, moves, pushes};
        }
        continue;
      }
      if (!play.alive || outcome == MoveOutcome::Blocked) continue;
      Position position = positionOf(board, play);
      const std::string key = keyOf(position);
      auto found = seen.find(key);
      if (found == seen.end()) {
        found = seen.emplace(key, nodes.size()).first;
        Node next;
        next.position = std::move(position);
        next.moves = nodes[at].moves + 1;
        next.pushes = pushes;
        nodes.push_back(next);
        if (nodes.size() > maxPositions) {
          ADD_FAILURE() << "the reference search met more than " << maxPositions << " positions";
          return answer;
        }
      } else if (nodes[found->second].moves == nodes[at].moves + 1 &&
                 pushes < nodes[found->second].pushes) {
        nodes[found->second].pushes = pushes;
      }
      nodes[at].nexts.push_back(found->second);
    }
  }
  answer.positions = nodes.size();
  // A position is winnable when a move wins or leads to a winnable one.
  std::vector<bool> winnable(nodes.size());
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
      if (winnable[at]) continue;
      bool wins = nodes[at].wins;
      for (std::size_t next : nodes[at].nexts)
        wins = wins || winnable[next];
      if (wins) {
        winnable[at] = true;
        changed = true;
      }
    }
  }
  for (bool w : winnable)
    answer.winnablePositions += w;
  return answer;
}

}  // namespace guyworld::testing
