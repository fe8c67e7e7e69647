/*
 * Turns file openings and read digests into recording entries, keeping each name's last digest so
 * that a repeated read of the same bytes gives none.
 */
#include "session/world_ledger.h"

namespace guyworld {

std::optional<RecordingEntry> WorldLedger::noteOpening(std::string_view name, bool forOutput) {
  if (!forOutput) return std::nullopt;
  RecordingEntry entry;
  entry.world = std::string(name);
  // Forgets the digest, so the next read gives an entry even if the bytes are unchanged.
  lastRead_.erase(entry.world);
  entry.kind = EntryKind::WorldMade;
  return entry;
}

std::optional<RecordingEntry> WorldLedger::noteRead(std::string_view name,
                                                    const std::string& digest) {
  auto known = lastRead_.find(name);
  if (known != lastRead_.end() && known->second == digest) return std::nullopt;
  RecordingEntry entry;
  entry.world = std::string(name);
  lastRead_[entry.world] = digest;
  entry.kind = EntryKind::WorldRead;
  entry.digest = digest;
  return entry;
}

}  // namespace guyworld
