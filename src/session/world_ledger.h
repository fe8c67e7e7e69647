// Which World entries a run's files give: a read of a file whose bytes the
// run has not read yet (the game reads a World twice as it starts play), and
// every file made.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "session/recording.h"

namespace guyworld {

class WorldLedger {
 public:
  // Called before the game opens a file: a file made gives its entry here.
  std::optional<RecordingEntry> noteOpening(std::string_view name, bool forOutput);
  // Called with the digest of a file the game has read.
  std::optional<RecordingEntry> noteRead(std::string_view name, const std::string& digest);

 private:
  std::map<std::string, std::string, std::less<>> lastRead_;
};

}  // namespace guyworld
