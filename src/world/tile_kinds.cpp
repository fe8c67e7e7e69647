/*
 * Linear searches of TILE_KINDS that give a pointer into that table or null, and a legend built
 * from the same rows.
 */
#include "world/tile_kinds.h"

namespace guyworld {

const TileKind* tileKindOfEditorKey(char key) {
  for (const TileKind& kind : TILE_KINDS) {
    if (key == kind.editorKey) return &kind;
  }
  return nullptr;
}

const TileKind* tileKindOfLayoutLetter(char letter) {
  for (const TileKind& kind : TILE_KINDS) {
    // Zero means no second letter, so it must never match a NUL character.
    if (letter == kind.layoutLetter || (kind.otherLayoutLetter && letter == kind.otherLayoutLetter))
      return &kind;
  }
  return nullptr;
}

std::string tileLegend() {
  std::string legend;
  for (const TileKind& kind : TILE_KINDS)
    legend += std::string(kind.name) + '=' + kind.editorKey + ' ';
  return legend;
}

}  // namespace guyworld
