#include "session/world_ledger.h"

#include "session/digest.h"

namespace guyworld {

std::optional<RecordingEntry> WorldLedger::noteOpen(std::string_view name, bool forOutput) {
  RecordingEntry entry;
  entry.world = std::string(name);
  if (forOutput) {
    lastRead_.erase(entry.world);
    entry.kind = EntryKind::WorldMade;
    return entry;
  }
  std::optional<std::string> digest = fileDigest(entry.world);
  if (!digest) return std::nullopt;
  auto known = lastRead_.find(name);
  if (known != lastRead_.end() && known->second == *digest) return std::nullopt;
  lastRead_[entry.world] = *digest;
  entry.kind = EntryKind::WorldRead;
  entry.digest = *digest;
  return entry;
}

}  // namespace guyworld
