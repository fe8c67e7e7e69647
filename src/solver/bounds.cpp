#include "solver/bounds.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <queue>

#include "solver/neighbours.h"

namespace guyworld::solver {
namespace {

constexpr std::uint16_t FAR = 0xFFFF;

std::size_t at(int cell) {
  return static_cast<std::size_t>(cell);
}

}  // namespace

std::size_t Bounds::KeyHash::operator()(const std::vector<std::uint16_t>& key) const {
  std::uint64_t h = 0x9E3779B97F4A7C15u;
  for (std::uint16_t slot : key)
    h = (h ^ slot) * 0x100000001B3u;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

Bounds::Bounds(const Terrain& terrain, bool pairs) : terrain_(terrain), pairs_(pairs) {
  // Pushes walked backwards from each Hole: a Rock on `cell` goes one step
  // on when the Guy can stand behind it and step onto its cell, and the cell
  // ahead takes a Rock. Holes count as Floor, as if already filled.
  auto takesRock = [&](int cell) { return cell >= 0 && terrain.code(cell) == Floor; };
  auto holdsGuy = [&](int cell) { return takesRock(cell) && onPlayfield(cell); };
  for (int hole : terrain.holes()) {
    std::vector<std::uint16_t> pushes(GRID_CELLS, FAR);
    std::deque<int> open{hole};
    pushes[at(hole)] = 0;
    while (!open.empty()) {
      const int ahead = open.front();
      open.pop_front();
      for (Move move : MOVES) {
        const int cell = stepCell(ahead, opposite(move));
        if (!holdsGuy(cell) || pushes[at(cell)] != FAR) continue;
        if (!holdsGuy(stepCell(cell, opposite(move)))) continue;
        pushes[at(cell)] = static_cast<std::uint16_t>(pushes[at(ahead)] + 1);
        open.push_back(cell);
      }
    }
    pushesInto_.push_back(std::move(pushes));
  }
  // Round a cell: breadth first from each side with the cell itself barred,
  // as far as ROUND_LIMIT steps; farther counts as ROUND_LIMIT + 1, which
  // still bounds it from below.
  constexpr int ROUND_LIMIT = 24;
  round_.assign(16 * GRID_CELLS, 0xFF);
  std::vector<int> depth(GRID_CELLS, -1), seen;
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    if (!holdsGuy(cell)) continue;
    for (Move side : MOVES) {
      const int from = stepCell(cell, side);
      if (!holdsGuy(from)) continue;
      for (Move other : MOVES) {
        if (holdsGuy(stepCell(cell, other)))
          round_[at(16 * cell + 4 * moveIndex(side) + moveIndex(other))] = ROUND_LIMIT + 1;
      }
      seen.assign(1, from);
      depth[at(from)] = 0;
      for (std::size_t i = 0; i < seen.size() && depth[at(seen[i])] < ROUND_LIMIT; ++i) {
        for (Move move : MOVES) {
          const int next = stepCell(seen[i], move);
          if (next == cell || !holdsGuy(next) || depth[at(next)] >= 0) continue;
          depth[at(next)] = depth[at(seen[i])] + 1;
          seen.push_back(next);
        }
      }
      for (Move other : MOVES) {
        const int to = stepCell(cell, other);
        if (to >= 0 && depth[at(to)] >= 0)
          round_[at(16 * cell + 4 * moveIndex(side) + moveIndex(other))] =
              static_cast<std::uint8_t>(depth[at(to)]);
      }
      for (int visited : seen)
        depth[at(visited)] = -1;
    }
  }
  bytes_ = pushesInto_.size() * GRID_CELLS * sizeof(std::uint16_t) + round_.size();
  makeFills();
}

const Bounds::Maps& Bounds::mapsFor(const std::uint16_t* slots, const std::vector<int>& frozen) {
  const int first = 1 + terrain_.rockSlots();
  key_.assign(slots + first, slots + first + terrain_.holeSlots());
  for (int cell : frozen)
    key_.push_back(static_cast<std::uint16_t>(cell));
  if (auto found = maps_.find(key_); found != maps_.end()) return found->second;
  bytes_ += 2 * GRID_CELLS * sizeof(std::uint16_t) + key_.size() * sizeof(std::uint16_t) + 64;
  return maps_.emplace(key_, relaxedMaps(slots, frozen)).first->second;
}

Bounds::Maps Bounds::relaxedMaps(const std::uint16_t* slots, const std::vector<int>& frozen) const {
  Maps maps;
  maps.steps.assign(GRID_CELLS, FAR);
  maps.holes.assign(GRID_CELLS, FAR);
  auto open = [&](int cell) {
    return cell >= 0 && onPlayfield(cell) && terrain_.code(cell) == Floor &&
           !std::binary_search(frozen.begin(), frozen.end(), cell);
  };
  auto crossing = [&](int cell) {
    const int hole = terrain_.holeAt(cell);
    return hole >= 0 && terrain_.holeOpen(slots, hole) ? 1 : 0;
  };
  // Breadth first from the Endings for the steps; for the Holes, a Hole
  // costs one and anything else nothing, so cheaper cells go to the front.
  std::deque<int> steps, holes;
  for (int ending : terrain_.endings()) {
    for (Move move : MOVES) {
      const int cell = stepCell(ending, opposite(move));
      if (!open(cell)) continue;
      if (maps.steps[at(cell)] == FAR) {
        maps.steps[at(cell)] = 1;
        steps.push_back(cell);
      }
      const auto crossed = static_cast<std::uint16_t>(crossing(cell));
      if (crossed < maps.holes[at(cell)]) {
        maps.holes[at(cell)] = crossed;
        crossed ? holes.push_back(cell) : holes.push_front(cell);
      }
    }
  }
  while (!steps.empty()) {
    const int cell = steps.front();
    steps.pop_front();
    for (Move move : MOVES) {
      const int next = stepCell(cell, move);
      if (!open(next) || maps.steps[at(next)] != FAR) continue;
      maps.steps[at(next)] = static_cast<std::uint16_t>(maps.steps[at(cell)] + 1);
      steps.push_back(next);
    }
  }
  while (!holes.empty()) {
    const int cell = holes.front();
    holes.pop_front();
    for (Move move : MOVES) {
      const int next = stepCell(cell, move);
      if (!open(next)) continue;
      const auto crossed = static_cast<std::uint16_t>(maps.holes[at(cell)] + crossing(next));
      if (crossed >= maps.holes[at(next)]) continue;
      maps.holes[at(next)] = crossed;
      crossing(next) ? holes.push_back(next) : holes.push_front(next);
    }
  }
  return maps;
}

void Bounds::spreadBack(std::vector<std::uint16_t>& table, const std::uint16_t* slots) const {
  auto takesRock = [&](int cell) { return cell >= 0 && terrain_.code(cell) == Floor; };
  auto holdsGuy = [&](int cell) { return takesRock(cell) && onPlayfield(cell); };
  auto openHole = [&](int cell) {
    if (slots == nullptr) return false;
    const int hole = terrain_.holeAt(cell);
    return hole >= 0 && terrain_.holeOpen(slots, hole);
  };
  using Entry = std::pair<std::uint32_t, std::uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (std::uint32_t state = 0; state < table.size(); ++state) {
    if (table[state] != FAR) open.push({table[state], state});
  }
  auto lower = [&](int cell, int side, std::uint32_t cost) {
    std::uint16_t& known = table[at(4 * cell + side)];
    if (cost >= known || cost >= FAR) return;
    known = static_cast<std::uint16_t>(cost);
    open.push({cost, static_cast<std::uint32_t>(4 * cell + side)});
  };
  while (!open.empty()) {
    const auto [cost, state] = open.top();
    open.pop();
    const int cell = static_cast<int>(state / 4);
    const int side = static_cast<int>(state % 4);
    if (cost != table[state]) continue;
    // The push that brought the Rock here, from one cell back on the side.
    const int before = stepCell(cell, static_cast<Move>(side));
    if (holdsGuy(before) && holdsGuy(stepCell(before, static_cast<Move>(side))) && !openHole(cell))
      lower(before, side, cost + 1);
    // The Guy came round from another side.
    for (int other = 0; other < 4; ++other) {
      const std::uint8_t steps = round_[at(16 * cell + 4 * other + side)];
      if (other != side && steps != 0xFF && holdsGuy(stepCell(cell, static_cast<Move>(other))))
        lower(cell, other, cost + steps);
    }
  }
}

const std::vector<std::uint16_t>& Bounds::aloneFor(const std::uint16_t* slots) {
  const int first = 1 + terrain_.rockSlots();
  std::vector<std::uint16_t> key(slots + first, slots + first + terrain_.holeSlots());
  if (auto found = alone_.find(key); found != alone_.end()) return found->second;
  const Maps maps = relaxedMaps(slots, {});
  auto holdsGuy = [&](int cell) {
    return cell >= 0 && terrain_.code(cell) == Floor && onPlayfield(cell);
  };
  // Backwards from the last push, cheapest first: a state is a Rock's cell
  // and the side the Guy stands on, 4 * cell + side.
  std::vector<std::uint16_t> alone(4 * GRID_CELLS, FAR);
  for (int cell = 0; cell < GRID_CELLS; ++cell) {
    if (!holdsGuy(cell)) continue;
    for (Move side : MOVES) {
      const int ahead = stepCell(cell, opposite(side));
      const int hole = terrain_.holeAt(ahead);
      if (holdsGuy(stepCell(cell, side)) && hole >= 0 && terrain_.holeOpen(slots, hole) &&
          maps.steps[at(cell)] != FAR)
        alone[at(4 * cell + moveIndex(side))] =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(FAR - 1, 1u + maps.steps[at(cell)]));
    }
  }
  spreadBack(alone, slots);
  bytes_ += alone.size() * sizeof(std::uint16_t) + 64;
  return alone_.emplace(std::move(key), std::move(alone)).first->second;
}

std::uint64_t Bounds::remaining(const std::uint16_t* slots, std::uint64_t enough) {
  rocks_.clear();
  for (int i = 1; i <= terrain_.rockSlots() && slots[i] != NO_CELL; ++i)
    rocks_.push_back(slots[i]);
  frozenRocks(terrain_, rocks_, frozen_);
  const Maps& maps = mapsFor(slots, frozen_);
  const int guy = slots[0];
  const int needed = maps.holes[at(guy)];
  lastNeeded_ = needed;
  lastMaps_ = &maps;
  usable_.clear();
  if (needed == FAR) return NO_COST;
  if (needed == 0) return costOf(maps.steps[at(guy)], 0);

  // Each Rock that could fill a Hole: its fewest pushes, and the fewest
  // moves before the Guy stands beside it.
  cheapest_.clear();
  reach_.clear();
  for (int rock : rocks_) {
    if (std::binary_search(frozen_.begin(), frozen_.end(), rock)) continue;
    std::uint16_t fewest = FAR;
    for (std::size_t hole = 0; hole < pushesInto_.size(); ++hole) {
      if (terrain_.holeOpen(slots, static_cast<int>(hole)))
        fewest = std::min(fewest, pushesInto_[hole][at(rock)]);
    }
    if (fewest == FAR) continue;
    usable_.push_back(rock);
    cheapest_.push_back(fewest);
    const int across = std::abs(columnOf(rock) - columnOf(guy));
    const int down = std::abs(rowOf(rock) - rowOf(guy));
    reach_.push_back(static_cast<std::uint16_t>(across + down - 1));
  }
  const auto count = static_cast<std::size_t>(needed);
  if (cheapest_.size() < count) return NO_COST;
  sorted_ = cheapest_;
  std::sort(sorted_.begin(), sorted_.end());
  std::uint64_t pushes = 0;
  for (std::size_t i = 0; i < count; ++i)
    pushes += sorted_[i];
  // The moves fall into three runs: up to the first push of one of the
  // Rocks that fill the Holes (at least its distance), their pushes, and
  // from the last fill to the Ending (at least from the nearest open Hole).
  // Taking each Rock in turn as the first, with the cheapest others.
  std::uint64_t best = NO_COST;
  for (std::size_t i = 0; i < cheapest_.size(); ++i) {
    // The cheapest others: the first count-1 of the sorted list, with this
    // Rock's own figure left out once if it is among them.
    std::uint64_t others =
        pushes - (cheapest_[i] <= sorted_[count - 1] ? cheapest_[i] : sorted_[count - 1]);
    best = std::min(best, reach_[i] + cheapest_[i] + others);
  }
  std::uint16_t last = FAR;
  for (std::size_t hole = 0; hole < terrain_.holes().size(); ++hole) {
    if (terrain_.holeOpen(slots, static_cast<int>(hole)))
      last = std::min(last, maps.steps[at(terrain_.holes()[hole])]);
  }
  std::uint64_t moves =
      std::max<std::uint64_t>(maps.steps[at(guy)], best + (last == FAR ? 1 : last - 1u));
  const std::vector<std::uint16_t>& alone = aloneFor(slots);
  std::uint64_t fewest = NO_COST;
  for (int rock : rocks_) {
    for (Move side : MOVES) {
      const std::uint16_t rest = alone[at(4 * rock + moveIndex(side))];
      if (rest == FAR) continue;
      const int from = stepCell(rock, side);
      const int walk =
          std::abs(columnOf(from) - columnOf(guy)) + std::abs(rowOf(from) - rowOf(guy));
      fewest = std::min<std::uint64_t>(fewest, static_cast<std::uint64_t>(walk) + rest);
    }
  }
  if (fewest == NO_COST) return NO_COST;
  moves = std::max(moves, fewest);
  if (needed >= 2 && pairs_ && terrain_.holes().size() <= PAIRED_HOLES &&
      costOf(moves, pushes) < enough) {
    const std::uint64_t pairs = pairMoves(slots, guy, moves);
    if (pairs != FAR) moves = std::max(moves, pairs);
  }
  return costOf(moves, pushes);
}

}  // namespace guyworld::solver
