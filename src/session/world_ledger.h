// Which World entries a run's file opens give: a read of a file whose bytes
// the run has not read yet (the game reads a World twice as it starts play),
// and every file made.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "session/recording.h"

namespace guyworld {

class WorldLedger {
 public:
  // Called before the game opens the file, so the digest is of the bytes it
  // is about to read. A file that cannot be read gives no entry: the game
  // reads nothing from it either.
  std::optional<RecordingEntry> noteOpen(std::string_view name, bool forOutput);

 private:
  std::map<std::string, std::string, std::less<>> lastRead_;
};

}  // namespace guyworld
