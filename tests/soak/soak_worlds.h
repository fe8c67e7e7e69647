// The World files the soak puts in its folder: small Worlds that reach every
// ending quickly, odd and broken files, and the default Worlds when present.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "soak/soak_random.h"

namespace guyworld::soak {

enum class WorldKind {
  Default,  // M1-Norm, M1-Hard
  Small,    // tiny Worlds built to be won or lost in a few moves
  Open,     // Worlds whose Guy reaches the grid's edge or has no Guy
  Odd,      // values outside the tile codes, fractions, other number forms
  Junk,     // random bytes, new each game
  Short,    // a valid World cut short, new each game
  Missing,  // a name that never has a file
};

struct FixtureWorld {
  std::string baseName;  // at most 8 characters, so it is the file's own name
  WorldKind kind;
  std::string bytes;  // empty for Missing; regenerated for Junk and Short
};

// Names with a '-' in them: random names of letters and digits never meet them.
std::vector<FixtureWorld> fixtureWorlds(const std::filesystem::path& defaultWorlds,
                                        std::string& note);

std::string junkBytes(Rng& rng);
std::string cutShortBytes(Rng& rng);

}  // namespace guyworld::soak
