// Dead ends counted area by area. An area is the Rocks, the Holes and the
// Floor the Guy can walk over among them; its positions are the Guy on any
// cell of it, and they stand or fall together, since he can walk between
// them both ways. Areas are found from the positions right after a push.
#include <algorithm>

#include "solver/position_store.h"
#include "solver/search.h"
#include "solver/terrain.h"
#include "solver/walk.h"

namespace guyworld::solver {
namespace {

constexpr std::uint32_t NONE = PositionStore::NOT_FOUND;

struct Areas {
  std::vector<std::uint32_t> size;         // positions in the area
  std::vector<std::uint8_t> nextToEnding;  // one step from a win
  std::vector<std::uint32_t> firstPush;    // into `pushes`, one more than areas
  std::vector<std::uint32_t> pushes;       // the positions after each push
  std::vector<std::uint8_t> winnable;

  std::size_t bytes() const {
    return size.capacity() * sizeof(std::uint32_t) + nextToEnding.capacity() +
           firstPush.capacity() * sizeof(std::uint32_t) + pushes.capacity() * sizeof(std::uint32_t);
  }
};

}  // namespace

DeadEndReport countDeadEnds(const World& board, const SearchLimits& limits) {
  DeadEndReport report;
  const Terrain terrain(board);
  if (terrain.guys() != 1) {
    if (terrain.guys() > 1) return countDeadEndsStepByStep(board, limits);
    report.verdict = report.solution.verdict = Verdict::NoGuy;
    return report;
  }
  report.solution = solve(board, limits);
  report.verdict = report.solution.verdict;
  if (report.verdict == Verdict::GaveUp) return report;

  // The area of each position after a push, found when it is expanded.
  PositionStore afterPush(terrain.width());
  PositionStore areaKeys(terrain.width());
  std::vector<std::uint32_t> areaOf;
  Areas areas;
  areas.firstPush.push_back(0);
  bool added = false;
  afterPush.insert(terrain.start().data(), added);
  areaOf.push_back(NONE);
  Walk walk;
  std::vector<Walk::Reach> reaches;
  std::vector<std::uint16_t> key(static_cast<std::size_t>(terrain.width()));
  for (std::uint32_t at = 0; at < afterPush.size(); ++at) {
    const std::uint16_t* position = afterPush.at(at);
    walk.from(terrain, position);
    // The area is named by its first cell in scan order.
    terrain.placeGuy(position, *std::min_element(walk.reached.begin(), walk.reached.end()),
                     key.data());
    const std::uint32_t area = areaKeys.insert(key.data(), added);
    areaOf[at] = area;
    if (!added) continue;
    areas.size.push_back(static_cast<std::uint32_t>(walk.reached.size()));
    walk.wins(terrain, reaches);
    const std::uint8_t ending = reaches.empty() ? 0 : 1;
    walk.pushes(terrain, position, reaches);
    for (const Walk::Reach& push : reaches) {
      terrain.push(position, push.rockSlot, push.move, push.intoHole, key.data());
      areas.pushes.push_back(afterPush.insert(key.data(), added));
      if (added) areaOf.push_back(NONE);
    }
    areas.nextToEnding.push_back(ending);
    areas.firstPush.push_back(static_cast<std::uint32_t>(areas.pushes.size()));
    const std::size_t held = afterPush.bytes() + areaKeys.bytes() + areas.bytes() +
                             areaOf.capacity() * sizeof(std::uint32_t);
    if (held > limits.maxMemory) {
      report.verdict = Verdict::GaveUp;
      return report;
    }
  }

  // Winnable areas spread backwards from those next to an Ending.
  const std::size_t count = areas.size.size();
  std::vector<std::uint32_t> firstBefore(count + 1, 0);
  for (std::uint32_t target : areas.pushes)
    ++firstBefore[areaOf[target] + 1];
  for (std::size_t a = 0; a < count; ++a)
    firstBefore[a + 1] += firstBefore[a];
  std::vector<std::uint32_t> before(firstBefore[count]);
  std::vector<std::uint32_t> fill(firstBefore.begin(), firstBefore.end() - 1);
  for (std::uint32_t a = 0; a < count; ++a) {
    for (std::uint32_t p = areas.firstPush[a]; p < areas.firstPush[a + 1]; ++p)
      before[fill[areaOf[areas.pushes[p]]]++] = a;
  }
  areas.winnable.assign(count, 0);
  std::vector<std::uint32_t> open;
  for (std::uint32_t a = 0; a < count; ++a) {
    if (areas.nextToEnding[a]) {
      areas.winnable[a] = 1;
      open.push_back(a);
    }
  }
  while (!open.empty()) {
    const std::uint32_t a = open.back();
    open.pop_back();
    for (std::uint32_t p = firstBefore[a]; p < firstBefore[a + 1]; ++p) {
      if (!areas.winnable[before[p]]) {
        areas.winnable[before[p]] = 1;
        open.push_back(before[p]);
      }
    }
  }

  report.areas = count;
  for (std::uint32_t a = 0; a < count; ++a) {
    report.positions += areas.size[a];
    if (!areas.winnable[a]) continue;
    report.winnable += areas.size[a];
    for (std::uint32_t p = areas.firstPush[a]; p < areas.firstPush[a + 1]; ++p)
      report.trapMoves += areas.winnable[areaOf[areas.pushes[p]]] ? 0U : 1U;
  }
  report.deadEnds = report.positions - report.winnable;

  // Along the solution only a push can lead into a dead end.
  if (report.solution.verdict == Verdict::Winnable) {
    std::vector<std::uint16_t> now(terrain.start());
    std::vector<std::uint16_t> next(now.size());
    for (Move taken : report.solution.moves) {
      bool trap = false;
      for (Move move : MOVES) {
        bool pushed = false;
        if (terrain.apply(now.data(), move, next.data(), pushed) != Next::Position || !pushed)
          continue;
        const std::uint32_t target = afterPush.find(next.data());
        trap = trap || (target != NONE && !areas.winnable[areaOf[target]]);
      }
      if (trap) ++report.trapsOnSolution;
      bool pushed = false;
      if (terrain.apply(now.data(), taken, next.data(), pushed) != Next::Position) break;
      now.swap(next);
    }
  }
  return report;
}

}  // namespace guyworld::solver
