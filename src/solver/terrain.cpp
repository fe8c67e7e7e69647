/*
 * Prepares a World with one Guy for the searches from push to push, and plays moves and pushes on
 * its packed positions. The constructor first finds the Rocks that can never move and makes them
 * Wall, so only the others take slots: the Guy in slot 0, then the moving Rocks in ascending
 * order, then the bits of the open Holes. push() and placeGuy() build a new position from an old
 * one, and apply() chooses between them for a single step.
 */
#include "solver/terrain.h"

#include <algorithm>

#include "solver/neighbours.h"
#include "solver/pieces.h"

namespace guyworld::solver {
namespace {

// The largest set of `rocks` each blocked on both axes by a fixed tile or by
// others of the set: none of them can be the first to move. `fixed(cell)`
// tells a cell that neither a Rock nor the Guy ever enters.
template <typename Fixed>
void frozenAmong(const Fixed& fixed, const std::vector<int>& rocks, std::vector<int>& cells) {
  // Starts from all Rocks and drops those with a free axis. `rocks` must be sorted for the binary
  // search, and erasing keeps it so.
  cells = rocks;
  auto blocked = [&](int cell) {
    return fixed(cell) || std::binary_search(cells.begin(), cells.end(), cell);
  };
  // Dropping a Rock may free one already passed, hence the repeated passes. On open Floor, four
  // Rocks in a two-by-two block all stay, while three in an L all go: first the two ends, then the
  // corner.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int cell = cells[i];
      const bool across =
          blocked(stepCell(cell, Move::Left)) || blocked(stepCell(cell, Move::Right));
      const bool down = blocked(stepCell(cell, Move::Up)) || blocked(stepCell(cell, Move::Down));
      if (across && down) continue;
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      // The next Rock has moved into place i. At i = 0 this wraps round, and the loop's ++i brings
      // it back to 0.
      --i;
    }
  }
}

}  // namespace

Terrain::Terrain(const World& world) : holeOf_(GRID_CELLS, -1) {
  Pieces pieces = piecesOf(world);
  base_ = std::move(pieces.base);
  holeCell_ = std::move(pieces.holes);
  endings_ = std::move(pieces.endings);
  for (std::size_t hole = 0; hole < holeCell_.size(); ++hole)
    holeOf_[static_cast<std::size_t>(holeCell_[hole])] = static_cast<int>(hole);
  guys_ = static_cast<int>(pieces.guys.size());
  const int guy = pieces.guys.empty() ? -1 : pieces.guys.back();
  const std::vector<int>& rocks = pieces.rocks;
  std::vector<int> frozen;
  // Judged by the fixed tiles, so base_ must be filled in before this and the frozen Rocks turned
  // into Wall after it.
  frozenRocks(*this, rocks, frozen);
  for (int cell : frozen)
    base_[static_cast<std::size_t>(cell)] = Wall;
  std::vector<int> moving;
  // Needs both lists in ascending order, and leaves the moving Rocks in the order that
  // rockSlotAt() relies on.
  std::set_difference(rocks.begin(), rocks.end(), frozen.begin(), frozen.end(),
                      std::back_inserter(moving));
  rocks_ = static_cast<int>(moving.size());
  const int holeSlots = (static_cast<int>(holeCell_.size()) + 15) / 16;
  width_ = 1 + rocks_ + holeSlots;
  start_.assign(static_cast<std::size_t>(width_), 0);
  // Without a Guy, cell 0 is only a filler; solve() asks guys() before it uses the start.
  start_[0] = static_cast<std::uint16_t>(guy < 0 ? 0 : guy);
  for (int i = 0; i < rocks_; ++i)
    start_[static_cast<std::size_t>(1 + i)] =
        static_cast<std::uint16_t>(moving[static_cast<std::size_t>(i)]);
  for (std::size_t hole = 0; hole < holeCell_.size(); ++hole)
    start_[1 + static_cast<std::size_t>(rocks_) + hole / 16] |=
        static_cast<std::uint16_t>(1u << (hole % 16));
}

int Terrain::rockSlotAt(const std::uint16_t* slots, int cell) const {
  const std::uint16_t* first = slots + 1;
  const std::uint16_t* last = first + rocks_;
  const std::uint16_t* found = std::lower_bound(first, last, static_cast<std::uint16_t>(cell));
  // 0 can stand for "no Rock" because slot 0 is the Guy's, which lets apply() test the result
  // directly.
  return found != last && *found == cell ? static_cast<int>(found - slots) : 0;
}

void Terrain::push(const std::uint16_t* from, int rockSlot, Move move, bool intoHole,
                   std::uint16_t* out) const {
  // The push is taken as legal and not checked here. The Guy's old cell is not looked at either,
  // so he need not have been walked up to the Rock first.
  std::copy(from, from + width_, out);
  const int rock = from[rockSlot];
  out[0] = static_cast<std::uint16_t>(rock);
  std::uint16_t* rocks = out + 1;
  int at = rockSlot - 1;
  if (intoHole) {
    const int hole = holeAt(stepCell(rock, move));
    out[1 + rocks_ + hole / 16] &= static_cast<std::uint16_t>(~(1u << (hole % 16)));
    // The Rocks behind it close the gap, and NO_CELL at the end keeps the width fixed and the
    // order ascending.
    std::copy(rocks + at + 1, rocks + rocks_, rocks + at);
    rocks[rocks_ - 1] = NO_CELL;
    return;
  }
  // One Rock moved: step it along to keep the order.
  const auto cell = static_cast<std::uint16_t>(stepCell(rock, move));
  rocks[at] = cell;
  // Only the pushed Rock can be out of place, so it moves either down or up the order, not both.
  while (at > 0 && rocks[at - 1] > cell) {
    std::swap(rocks[at - 1], rocks[at]);
    --at;
  }
  while (at + 1 < rocks_ && rocks[at + 1] < cell) {
    std::swap(rocks[at + 1], rocks[at]);
    ++at;
  }
}

void Terrain::placeGuy(const std::uint16_t* from, int cell, std::uint16_t* out) const {
  std::copy(from, from + width_, out);
  out[0] = static_cast<std::uint16_t>(cell);
}

Next Terrain::apply(const std::uint16_t* from, Move move, std::uint16_t* out, bool& pushed) const {
  pushed = false;
  const int guy = from[0];
  const int next = stepCell(guy, move);
  if (next < 0) return Next::Nothing;
  auto isOpenHole = [&](int cell) { return holeAt(cell) >= 0 && holeOpen(from, holeAt(cell)); };
  // Moving Rocks and open Holes are not in the fixed tiles, so they are looked up before code() is
  // asked.
  if (const int slot = rockSlotAt(from, next)) {
    const int beyond = stepCell(next, move);
    if (beyond < 0 || !onPlayfield(next)) return Next::Nothing;
    const bool intoHole = isOpenHole(beyond);
    // A filled Hole is no longer open and is judged by its fixed tile like other cells.
    if (!intoHole && (code(beyond) != Floor || rockSlotAt(from, beyond))) return Next::Nothing;
    push(from, slot, move, intoHole, out);
    pushed = true;
    return Next::Position;
  }
  if (isOpenHole(next)) return Next::Death;
  switch (code(next)) {
    case Floor:
      if (!onPlayfield(next)) return Next::Nothing;
      placeGuy(from, next, out);
      return Next::Position;
    case Black:
      return Next::Death;
    case Ending:
      return Next::Win;
    default:
      return Next::Nothing;
  }
}

void frozenRocks(const Terrain& terrain, const std::vector<int>& rocks, std::vector<int>& cells) {
  // Moving Rocks and Holes do not count as fixed here, as only tiles other than Floor do; Rocks
  // block one another through the set itself.
  frozenAmong([&](int cell) { return terrain.code(cell) != Floor; }, rocks, cells);
}

}  // namespace guyworld::solver
