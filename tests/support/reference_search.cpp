#include "support/reference_search.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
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
  bool wins = false;                 // one move wins from here
  std::vector<std::size_t> nexts;    // positions one move on
  std::vector<std::uint8_t> pushed;  // whether the move to each of them pushed
};

struct Exploration {
  std::vector<Node> nodes;
  ReferenceAnswer answer;
  bool complete = true;
};

// `untilWon`: stop once no position left can lead to a shorter win.
Exploration explore(const World& board, std::size_t maxPositions, bool failBeyond = true,
                    bool untilWon = false) {
  Exploration explored;
  std::vector<Node>& nodes = explored.nodes;
  ReferenceAnswer& answer = explored.answer;
  std::map<std::string, std::size_t> seen;
  Node start;
  if (std::optional<int> guy = locateGuy(board)) {
    start.position.guyColumn = columnOf(*guy);
    start.position.guyRow = rowOf(*guy);
  }
  seen[keyOf(start.position)] = 0;
  nodes.push_back(start);
  // Breadth first: nodes are in order of moves, and a node's pushes are the
  // fewest of its shortest ways once the layer before it is done.
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    if (untilWon && answer.winnable && nodes[at].moves + 1 > answer.moves) break;
    for (Move move : MOVES) {
      solver::Play play = playOf(board, nodes[at].position);
      const MoveOutcome outcome = solver::step(play, move);
      const bool pushed = outcome == MoveOutcome::Pushed || outcome == MoveOutcome::Filled;
      const int pushes = nodes[at].pushes + pushed;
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
          if (failBeyond)
            ADD_FAILURE() << "the reference search met more than " << maxPositions << " positions";
          explored.complete = false;
          return explored;
        }
      } else if (nodes[found->second].moves == nodes[at].moves + 1 &&
                 pushes < nodes[found->second].pushes) {
        nodes[found->second].pushes = pushes;
      }
      nodes[at].nexts.push_back(found->second);
      nodes[at].pushed.push_back(pushed);
    }
  }
  answer.positions = nodes.size();
  return explored;
}

// A position is winnable when a move wins or leads to a winnable one.
void countWinnable(Exploration& explored) {
  const std::vector<Node>& nodes = explored.nodes;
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
    explored.answer.winnablePositions += w;
}

}  // namespace

ReferenceAnswer referenceSearch(const World& board, std::size_t maxPositions) {
  Exploration explored = explore(board, maxPositions);
  if (explored.complete) countWinnable(explored);
  return explored.answer;
}

std::optional<ReferenceAnswer> tryReferenceSearch(const World& board, std::size_t maxPositions) {
  Exploration explored = explore(board, maxPositions, false, true);
  if (!explored.complete) return std::nullopt;
  return explored.answer;
}

std::vector<ReferencePosition> referencePositions(const World& board, std::size_t maxPositions) {
  const Exploration explored = explore(board, maxPositions);
  const std::vector<Node>& nodes = explored.nodes;
  std::vector<ReferencePosition> positions(nodes.size());
  if (!explored.complete) return {};
  // What a win still takes, backwards from the moves that win: a move costs
  // one, a push one more in the second place, cheapest first.
  std::vector<std::vector<std::pair<std::size_t, bool>>> before(nodes.size());
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    for (std::size_t i = 0; i < nodes[at].nexts.size(); ++i)
      before[nodes[at].nexts[i]].push_back({at, nodes[at].pushed[i] != 0});
  }
  using Cost = std::pair<int, int>;  // moves, pushes
  std::priority_queue<std::pair<Cost, std::size_t>, std::vector<std::pair<Cost, std::size_t>>,
                      std::greater<>>
      open;
  std::vector<Cost> rest(nodes.size(), {-1, -1});
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    if (nodes[at].wins) open.push({{1, 0}, at});
  }
  while (!open.empty()) {
    const auto [cost, at] = open.top();
    open.pop();
    if (rest[at].first >= 0) continue;
    rest[at] = cost;
    for (const auto& [from, pushed] : before[at]) {
      if (rest[from].first < 0) open.push({{cost.first + 1, cost.second + pushed}, from});
    }
  }
  for (std::size_t at = 0; at < nodes.size(); ++at) {
    const solver::Play play = playOf(board, nodes[at].position);
    ReferencePosition& position = positions[at];
    position.guy = cellIndex(nodes[at].position.guyColumn, nodes[at].position.guyRow);
    for (int cell = 0; cell < GRID_CELLS; ++cell) {
      const int code = play.world.cells[static_cast<std::size_t>(cell)];
      if (code == Rock) position.rocks.push_back(cell);
      if (code == Hole) position.holes.push_back(cell);
    }
    position.moves = rest[at].first;
    position.pushes = rest[at].second;
  }
  return positions;
}

}  // namespace guyworld::testing
