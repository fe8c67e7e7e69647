// The bound from pairs of Rocks. Where two Holes or more must be filled, take
// two of the Rocks that fill them, a the one that goes in first, at the fill
// that leaves the Guy on cell c, and b the other. Other Rocks only ever stand
// in the way, so with them taken away (and every Hole one the Guy may cross,
// and a Rock may roll over) no move costs more:
// - until a goes in, the moves are at least what a alone takes to that fill;
// - if b has not moved by then, the rest is at least what b alone takes from
//   its cell with the Guy on c, filling another Hole, and the way on to an
//   Ending;
// - if b has moved, the Guy went to b and from there to c before a went in,
//   and the rest is at least what b alone takes from the best cell it could
//   have been brought to.
// The least over the pairs of Rocks that can still fill a Hole, the fills
// and those two cases bounds the moves from below: that is what counts the
// Guy's walk from one Rock to the next, which bounds of single Rocks miss.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

#include "solver/bounds.h"
#include "solver/neighbours.h"

namespace guyworld::solver {
namespace {

constexpr std::uint16_t FAR = 0xFFFF;

std::size_t at(int cell) {
  return static_cast<std::size_t>(cell);
}

int distance(int a, int b) {
  return std::abs(columnOf(a) - columnOf(b)) + std::abs(rowOf(a) - rowOf(b));
}

std::uint32_t sum(std::uint32_t a, std::uint32_t b) {
  return a >= FAR || b >= FAR ? FAR : std::min<std::uint32_t>(FAR, a + b);
}

}  // namespace

void Bounds::makeFills() {
  auto holdsGuy = [&](int cell) {
    return cell >= 0 && terrain_.code(cell) == Floor && onPlayfield(cell);
  };
  for (std::size_t hole = 0; hole < terrain_.holes().size(); ++hole) {
    const int holeCell = terrain_.holes()[hole];
    for (Move move : MOVES) {
      // The Rock on `cell` pushed `move` into the Hole, the Guy behind it.
      const int cell = stepCell(holeCell, opposite(move));
      if (!holdsGuy(cell) || !holdsGuy(stepCell(cell, opposite(move)))) continue;
      Fill fill{static_cast<int>(hole), cell, std::vector<std::uint16_t>(GRID_CELLS, FAR),
                std::vector<std::uint16_t>(4 * GRID_CELLS, FAR)};
      std::deque<int> open{cell};
      fill.walk[at(cell)] = 0;
      while (!open.empty()) {
        const int from = open.front();
        open.pop_front();
        for (Move step : MOVES) {
          const int next = stepCell(from, step);
          if (!holdsGuy(next) || fill.walk[at(next)] != FAR) continue;
          fill.walk[at(next)] = static_cast<std::uint16_t>(fill.walk[at(from)] + 1);
          open.push_back(next);
        }
      }
      fill.reach[at(4 * cell + moveIndex(opposite(move)))] = 1;
      spreadBack(fill.reach, nullptr);
      bytes_ += (fill.walk.size() + fill.reach.size()) * sizeof(std::uint16_t);
      fills_.push_back(std::move(fill));
    }
  }
}

const Bounds::AfterFills& Bounds::afterFillsFor(const std::uint16_t* slots) {
  const int first = 1 + terrain_.rockSlots();
  std::vector<std::uint16_t> key(slots + first, slots + first + terrain_.holeSlots());
  if (auto found = afterFills_.find(key); found != afterFills_.end()) return found->second;
  AfterFills after;
  std::vector<std::uint16_t> closed(slots, slots + terrain_.width());
  for (std::size_t f = 0; f < fills_.size(); ++f) {
    const Fill& fill = fills_[f];
    if (!terrain_.holeOpen(slots, fill.hole)) continue;
    closed.assign(slots, slots + terrain_.width());
    closed[static_cast<std::size_t>(first + fill.hole / 16)] &=
        static_cast<std::uint16_t>(~(1u << (fill.hole % 16)));
    const std::vector<std::uint16_t>& alone = aloneFor(closed.data());
    after.fills.push_back(static_cast<int>(f));
    std::uint32_t least = FAR;
    for (int cell = 0; cell < GRID_CELLS; ++cell) {
      std::uint32_t rest = FAR;
      const int hole = terrain_.holeAt(cell);
      // Not under the Guy, nor in a Hole.
      if (cell != fill.cell && (hole < 0 || !terrain_.holeOpen(slots, hole))) {
        for (Move side : MOVES) {
          const int guy = stepCell(cell, side);
          if (guy >= 0)
            rest = std::min(rest, sum(fill.walk[at(guy)], alone[at(4 * cell + moveIndex(side))]));
        }
      }
      after.from.push_back(static_cast<std::uint16_t>(rest));
      least = std::min(least, rest);
    }
    after.least.push_back(static_cast<std::uint16_t>(least));
  }
  bytes_ += after.from.size() * sizeof(std::uint16_t) + key.size() * sizeof(std::uint16_t) + 256;
  return afterFills_.emplace(std::move(key), std::move(after)).first->second;
}

namespace {

// The two least values of a list and where the least is.
struct Least {
  std::uint32_t value = FAR, second = FAR;
  std::size_t at = ~std::size_t{0};
  void add(std::uint32_t v, std::size_t i) {
    if (v < value) {
      second = value;
      value = v;
      at = i;
    } else if (v < second) {
      second = v;
    }
  }
  // The least but for the one at `i`.
  std::uint32_t besides(std::size_t i) const { return i == at ? second : value; }
};

}  // namespace

std::uint64_t Bounds::nextFill(const std::uint16_t* slots) const {
  const int guy = slots[0];
  std::uint32_t best = FAR;
  for (const Fill& fill : fills_) {
    if (!terrain_.holeOpen(slots, fill.hole)) continue;
    const int hole = terrain_.holes()[static_cast<std::size_t>(fill.hole)];
    if (lastMaps_->holes[at(hole)] > lastNeeded_) continue;
    for (int rock : usable_) {
      for (Move side : MOVES) {
        const int beside = stepCell(rock, side);
        if (beside < 0) continue;
        best = std::min(best, sum(static_cast<std::uint32_t>(distance(guy, beside)),
                                  fill.reach[at(4 * rock + moveIndex(side))]));
      }
    }
  }
  return best >= FAR ? NO_COST : best;
}

std::uint64_t Bounds::pairMoves(const std::uint16_t* slots, int guy, std::uint64_t known) {
  const AfterFills& after = afterFillsFor(slots);
  const std::size_t rocks = usable_.size();
  // The Guy's walk to each side of each Rock, at least the steps across.
  besides_.clear();
  walks_.clear();
  for (int rock : usable_) {
    for (Move side : MOVES) {
      const int beside = stepCell(rock, side);
      besides_.push_back(beside);
      walks_.push_back(beside < 0 ? FAR : static_cast<std::uint16_t>(distance(guy, beside)));
    }
  }
  std::uint32_t best = FAR;
  for (std::size_t e = 0; e < after.fills.size(); ++e) {
    const Fill& fill = fills_[static_cast<std::size_t>(after.fills[e])];
    const std::uint16_t* from = after.from.data() + e * GRID_CELLS;
    const std::uint16_t* reach = fill.reach.data();
    const std::uint16_t* walk = fill.walk.data();
    Least first, then, touch;
    for (std::size_t r = 0; r < rocks; ++r) {
      const std::size_t state = 4 * at(usable_[r]);
      std::uint32_t a = FAR, b = FAR;
      for (std::size_t side = 0; side < 4; ++side) {
        const std::uint32_t steps = walks_[4 * r + side];
        if (steps == FAR) continue;
        a = std::min(a, steps + reach[state + side]);
        b = std::min(b, steps + walk[at(besides_[4 * r + side])]);
      }
      first.add(a, r);
      touch.add(b, r);
      then.add(from[at(usable_[r])], r);
    }
    if (first.value >= FAR) continue;
    // a and b two different Rocks: the least of each list, or the least of
    // one with the second of the other (each no more than what the pair
    // itself gives, which is all a bound needs).
    const std::uint32_t least = after.least[e];
    auto cost = [&](std::uint32_t a, std::uint32_t b, std::uint32_t touched) {
      return std::min(sum(a, b), sum(std::max(a, touched), least));
    };
    best = std::min(best, cost(first.value, then.besides(first.at), touch.besides(first.at)));
    if (first.second < FAR) best = std::min(best, cost(first.second, then.value, touch.value));
    if (best <= known) break;  // no more than the bound in hand
  }
  return best;
}

}  // namespace guyworld::solver
