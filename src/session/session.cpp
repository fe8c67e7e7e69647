#include "session/session.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>

#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "session/digest.h"
#include "session/forwarding_host.h"
#include "session/replay_host.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

// Keeps the window open through the endings of a game, so that the next game
// starts in it; notes a close request, after which no game may follow.
class KeepDisplayHost : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    const std::size_t before = out.size();
    ForwardingHost::pumpEvents(purpose, out);
    for (std::size_t i = before; i < out.size(); ++i) {
      if (out[i].kind == HostEventKind::Close) closeSeen_ = true;
    }
  }
  void restore() override {}

  bool closeSeen() const { return closeSeen_; }

 private:
  bool closeSeen_ = false;
};

Session* active = nullptr;

void observeOpen(std::string_view name, bool forOutput) {
  if (active) active->noteOpen(name, forOutput);
}

bool playedOut(const ProgramEnd& ending) {
  return ending.gameOver || ending.kind == EndingKind::FatalError;
}

bool isWorldEntry(const RecordingEntry& entry) {
  return entry.kind != EntryKind::Event;
}

// The Worlds that the recording read and did not make itself must be on disk
// with the same bytes, or the replay would be another game.
bool checkRecordedWorlds(const Recording& recording, const std::string& path, std::string& error) {
  std::set<std::string> made;
  std::set<std::string> checked;
  for (const RecordingEntry& entry : recording.entries) {
    if (entry.kind == EntryKind::WorldMade) made.insert(entry.world);
    if (entry.kind != EntryKind::WorldRead || made.count(entry.world) ||
        !checked.insert(entry.world).second) {
      continue;
    }
    std::optional<std::string> digest = fileDigest(entry.world);
    if (!digest) {
      error = "the World " + entry.world + " that the recording " + path +
              " plays is missing; it is not replayed";
      return false;
    }
    if (*digest != entry.digest) {
      error = "the World " + entry.world + " has changed since the recording " + path +
              " was made; it is not replayed, as it would be another game";
      return false;
    }
  }
  return true;
}

// A slip of the keyboard (--record M1-Norm.dat) must not cost a World: only a
// new file, an empty one or an earlier recording is written over.
bool mayWriteRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::string first;
  if (!std::getline(in, first)) return true;  // empty
  if (!first.empty() && first.back() == '\r') first.pop_back();
  std::string header = recordingHeader(false);
  header.pop_back();  // its line end
  return first == header;
}

}  // namespace

Session::Session() = default;

Session::~Session() {
  if (recordFile_) std::fclose(recordFile_);
  if (active == this) active = nullptr;
}

bool Session::prepare(const SessionOptions& options, std::string& error) {
  options_ = options;
  again_ = options.again;
  if (!options.replayPath.empty()) {
    std::ifstream in(options.replayPath, std::ios::binary);
    if (!in) {
      error = "cannot read the recording " + options.replayPath + ": " + std::strerror(errno);
      return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string fault;
    if (!parseRecording(text, replay_, fault)) {
      error = options.replayPath + ": " + fault;
      return false;
    }
    if (!checkRecordedWorlds(replay_, options.replayPath, error)) return false;
    // The games of the recording follow one another as they did.
    if (replay_.again) again_ = true;
  }
  if (!options.recordPath.empty()) {
    if (!mayWriteRecording(options.recordPath)) {
      error = options.recordPath + " is not a recording; it is not written over";
      return false;
    }
    recordFile_ = std::fopen(options.recordPath.c_str(), "wb");
    if (!recordFile_) {
      error = "cannot write the recording " + options.recordPath + ": " + std::strerror(errno);
      return false;
    }
    const std::string header = recordingHeader(again_);
    if (std::fputs(header.c_str(), recordFile_) < 0 || std::fflush(recordFile_) != 0) {
      error = "cannot write the recording " + options.recordPath + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

ProgramEnd Session::playOneGame(Host& host) {
  // A fresh start-up, as at program start: the Screen, the grid and all the
  // game state; the observers are set again on the fresh state.
  resetGame(host);
  if (recordFile_ || replayHost_) {
    setTakenEventObserver([this](const HostEvent& event) { noteTaken(event); });
    setFileOpenObserver(observeOpen);
  }
  return runProgram([] { runGame(); });
}

SessionEnd Session::run(Host& host) {
  active = this;
  Host* outer = &host;
  std::unique_ptr<ReplayHost> replaying;
  if (!replay_.entries.empty()) {
    std::deque<HostEvent> events;
    for (const RecordingEntry& entry : replay_.entries) {
      if (entry.kind == EntryKind::Event) events.push_back(entry.event);
    }
    replaying = std::make_unique<ReplayHost>(host, std::move(events), options_.replaySpeed);
    replayHost_ = replaying.get();
    outer = replaying.get();
  }
  SessionEnd end;
  if (!again_) {
    end.ending = playOneGame(*outer);
    end.games = 1;
  } else {
    KeepDisplayHost keeping(*outer);
    for (;;) {
      end.ending = playOneGame(keeping);
      ++end.games;
      if (!playedOut(end.ending) || keeping.closeSeen()) break;
    }
    host.restore();
  }
  replayHost_ = nullptr;
  active = nullptr;
  if (recordFile_) {
    std::fclose(recordFile_);
    recordFile_ = nullptr;
  }
  return end;
}

void Session::record(const RecordingEntry& entry) {
  if (!recordFile_ || recordFailed_) return;
  // Flushed line by line: whatever ends the program, the recording holds
  // every event up to its end.
  const std::string line = entryLine(entry);
  if (std::fputs(line.c_str(), recordFile_) < 0 || std::fflush(recordFile_) != 0) {
    recordFailed_ = true;
    std::fprintf(stderr, "guyworld: the recording %s could not be written on: %s\n",
                 options_.recordPath.c_str(), std::strerror(errno));
  }
}

void Session::noteTaken(const HostEvent& event) {
  RecordingEntry entry;
  entry.event = event;
  record(entry);
}

void Session::noteOpen(std::string_view name, bool forOutput) {
  std::optional<RecordingEntry> entry = ledger_.noteOpen(name, forOutput);
  if (!entry) return;
  record(*entry);
  if (replayHost_ && replayHost_->playing()) checkReplayedWorld(*entry);
}

// A World that the replay reads or makes must be the one the recording
// read or made at that point; otherwise the recording no longer shows what
// happens, and the player is told so.
void Session::checkReplayedWorld(const RecordingEntry& entry) {
  while (nextReplayWorld_ < replay_.entries.size() &&
         !isWorldEntry(replay_.entries[nextReplayWorld_])) {
    ++nextReplayWorld_;
  }
  const bool same =
      nextReplayWorld_ < replay_.entries.size() && replay_.entries[nextReplayWorld_] == entry;
  ++nextReplayWorld_;
  if (same) return;
  replayHost_->stop();
  if (entry.kind == EntryKind::WorldRead) {
    reportFatalError(entry.world + " has changed since the recording");
  }
  reportFatalError("The replay has left the recording at " + entry.world);
}

}  // namespace guyworld
