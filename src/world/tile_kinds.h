// The seven tile kinds in one table: each one's code, the editor's key for
// it, its letters in text layouts, its picture and its name.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "display/tiles.h"
#include "world/grid.h"

namespace guyworld {

struct TileKind {
  int code;
  char editorKey;
  char layoutLetter;       // the letter a layout is written with
  char otherLayoutLetter;  // also read as this kind, or 0
  void (*draw)();          // the picture, drawn at the DrawCursor
  const char* name;
};

inline constexpr std::array<TileKind, 7> TILE_KINDS = {{
    {Floor, '0', '.', ' ', drawFloor, "Floor"},
    {Wall, '1', '#', 0, drawWall, "Wall"},
    {Rock, '2', 'o', 0, drawRock, "Rock"},
    {Hole, '3', 'O', '^', drawHole, "Hole"},
    {Guy, '4', '@', 0, drawGuy, "Guy"},
    {Ending, '5', 'E', 0, drawEnding, "Ending"},
    {Black, '6', 'x', 0, drawBlack, "Black"},
}};

// Each kind at the index of its code, so a code finds its kind at once.
static_assert([] {
  for (std::size_t i = 0; i < TILE_KINDS.size(); ++i) {
    if (TILE_KINDS[i].code != static_cast<int>(i)) return false;
  }
  return true;
}());

// The kind whose code the value equals exactly, or none: 2.4 and 7 are no
// kind. Inline and without a search, as the loader asks it for every cell.
inline const TileKind* tileKindOf(double value) {
  if (!(value >= 0 && value < static_cast<double>(TILE_KINDS.size()))) return nullptr;
  const auto index = static_cast<std::size_t>(value);
  return static_cast<double>(index) == value ? &TILE_KINDS[index] : nullptr;
}
namespace detail {
template <std::size_t... Index>
void drawPictureAt(std::size_t at, std::index_sequence<Index...>) {
  ((at == Index ? TILE_KINDS[Index].draw() : void()), ...);
}
}  // namespace detail

// Draws the kind's picture at the DrawCursor: through direct calls, as the
// loader draws every cell of a World this way.
inline void drawPicture(const TileKind& kind) {
  detail::drawPictureAt(static_cast<std::size_t>(&kind - TILE_KINDS.data()),
                        std::make_index_sequence<TILE_KINDS.size()>{});
}

const TileKind* tileKindOfEditorKey(char key);
const TileKind* tileKindOfLayoutLetter(char letter);

// "Floor=0 Wall=1 ... Black=6 ": the kinds by name and editor key.
std::string tileLegend();

}  // namespace guyworld
