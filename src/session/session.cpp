#include "session/session.h"

#include <cstdio>
#include <deque>
#include <set>

#include "files/whole_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "session/forwarding_host.h"
#include "session/recording_file.h"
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

bool playedOut(const ProgramEnd& ending) {
  return ending.gameOver || ending.kind == EndingKind::FatalError;
}

bool isWorldEntry(const RecordingEntry& entry) {
  return entry.kind != EntryKind::Event;
}

// The Worlds that the recording read and did not make itself must be in the
// game's folder with the same bytes, or the replay would be another game.
// Only a regular file is read for its digest, as the game's reading of a
// device or a FIFO could not be played again.
bool checkRecordedWorlds(const Recording& recording, const std::string& path, std::string& error) {
  std::set<std::string> made;
  std::set<std::string> checked;
  for (const RecordingEntry& entry : recording.entries) {
    if (entry.kind == EntryKind::WorldMade) made.insert(entry.world);
    if (entry.kind != EntryKind::WorldRead || made.count(entry.world) ||
        !checked.insert(entry.world).second) {
      continue;
    }
    const WholeFile digest = digestRegularFile(gameFiles(), entry.world, LARGEST_DIGESTED_WORLD);
    const std::string world = "the World " + shownInput(entry.world);
    std::string fault;
    if (digest.fault == FileFault::NotFound || digest.fault == FileFault::PathNotFound) {
      fault = " that the recording " + path + " plays is missing";
    } else if (digest.fault != FileFault::None) {
      fault = " that the recording " + path + " plays cannot be read: " + faultText(digest.fault);
    } else if (digest.kind != FileKind::Regular) {
      fault = std::string(" that the recording ") + path + " plays is " +
              (digest.kind == FileKind::Folder ? "a folder" : "a device or a FIFO") +
              ", not a World file";
    } else if (digest.tooLarge || digest.bytes != entry.digest) {
      fault = " has changed since the recording " + path +
              " was made; it is not replayed, as it would be another game";
    }
    if (!fault.empty()) {
      error = world + fault;
      if (error.find("; it is not replayed") == std::string::npos) error += "; it is not replayed";
      return false;
    }
  }
  return true;
}

// A slip of the keyboard (--record M1-Norm.dat) must not cost a World: only a
// new file, an empty one or an earlier recording is written over. Its first
// line is read while the file is held, so no other writer changes it after.
bool mayWriteRecording(Files& files, const std::string& path) {
  std::string header = recordingHeader(false);
  header.pop_back();  // its line end
  const WholeFile start = readRegularFile(files, path, header.size() + 2);
  if (start.fault == FileFault::NotFound || start.bytes.empty()) return true;
  if (!start.ok() && !start.tooLarge) return false;
  std::string_view first(start.bytes);
  first = first.substr(0, first.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return first == header;
}

}  // namespace

Session::Session(Files& files) : files_(files) {}

Session::~Session() {
  recordFile_.close();
}

bool Session::prepare(const SessionOptions& options, std::string& error) {
  options_ = options;
  again_ = options.again;
  if (!options.replayPath.empty()) {
    std::string text;
    if (!readRecordingFile(files_, options.replayPath, replay_, text, error, warning_)) {
      return false;
    }
    if (!checkRecordedWorlds(replay_, options.replayPath, error)) return false;
    // The games of the recording follow one another as they did.
    if (replay_.again) again_ = true;
  }
  if (!options.recordPath.empty()) return openRecording(error);
  return true;
}

// Refused before any window: a folder, a device or a FIFO, a file that
// another writer holds (a World a game is writing, another recording) and a
// file that is not a recording. The file is emptied only once it is held.
bool Session::openRecording(std::string& error) {
  const std::string& path = options_.recordPath;
  error = recordingTargetFault(files_, path);
  if (!error.empty()) return false;
  const FileFault fault = recordFile_.open(files_, path, {});
  if (fault == FileFault::AlreadyOpen) {
    error = path + " is being written by another program, or by this one; it is not recorded in";
    return false;
  }
  if (fault != FileFault::None) {
    error = "cannot write the recording " + path + ": " + faultText(fault);
    return false;
  }
  if (recordFile_.status().kind != FileKind::Regular) {
    recordFile_.close();
    error = recordingTargetFault(files_, path);
    if (error.empty()) error = path + " is not a file to record in";
    return false;
  }
  if (!mayWriteRecording(files_, path)) {
    recordFile_.close();
    error = path + " is not a recording; it is not written over";
    return false;
  }
  FileFault written = recordFile_.empty();
  const std::string header = recordingHeader(again_);
  if (written == FileFault::None) written = recordFile_.writeLine(header);
  if (written != FileFault::None) {
    recordFile_.close();
    error = "cannot write the recording " + path + ": " + faultText(written);
    return false;
  }
  recorded_ = header.size();
  return true;
}

ProgramEnd Session::playOneGame(Host& host) {
  // A fresh start-up, as at program start: the Screen, the grid and all the
  // game state; the observers are set again on the fresh state.
  resetGame(host);
  if (recordFile_.isOpen() || replayHost_) {
    setTakenEventObserver([this](const HostEvent& event) { noteTaken(event); });
    setFileObserver(
        {[this](std::string_view name, bool forOutput) { noteOpening(name, forOutput); },
         [this](std::string_view name, const std::string& digest) { noteRead(name, digest); }});
  }
  return runProgram([] { runGame(); });
}

SessionEnd Session::run(Host& host) {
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
  // The observers this session set call it no more after its run.
  if (recordFile_.isOpen() || replaying) {
    setTakenEventObserver({});
    setFileObserver({});
  }
  recordFile_.close();
  return end;
}

void Session::record(const RecordingEntry& entry) {
  if (!recordFile_.isOpen() || recordFailed_) return;
  // A line at a time, written at once: whatever ends the program, the
  // recording holds every event up to its end, and a full disk leaves it
  // ending with a whole line.
  const std::string line = entryLine(entry);
  const char* const path = options_.recordPath.c_str();
  if (recorded_ + line.size() > LARGEST_RECORDING) {
    recordFailed_ = true;
    std::fprintf(stderr,
                 "guyworld: the recording %s has reached %d MiB, the most a replay reads; the "
                 "rest of the game is not recorded\n",
                 path, static_cast<int>(LARGEST_RECORDING >> 20));
    return;
  }
  if (const FileFault fault = recordFile_.writeLine(line); fault != FileFault::None) {
    recordFailed_ = true;
    std::fprintf(stderr, "guyworld: the recording %s could not be written on: %s\n", path,
                 faultText(fault));
    return;
  }
  recorded_ += line.size();
}

void Session::noteTaken(const HostEvent& event) {
  RecordingEntry entry;
  entry.event = event;
  record(entry);
}

void Session::noteOpening(std::string_view name, bool forOutput) {
  if (std::optional<RecordingEntry> entry = ledger_.noteOpening(name, forOutput)) noteWorld(*entry);
}

void Session::noteRead(std::string_view name, const std::string& digest) {
  if (std::optional<RecordingEntry> entry = ledger_.noteRead(name, digest)) noteWorld(*entry);
}

void Session::noteWorld(const RecordingEntry& entry) {
  record(entry);
  if (replayHost_ && replayHost_->playing()) checkReplayedWorld(entry);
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
