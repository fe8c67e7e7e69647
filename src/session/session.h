// The front end's run of the game: one game, or with `again` a new one after
// each game played out, recorded or played back from a recording.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/host.h"
#include "display/screen.h"
#include "files/file_writer.h"
#include "files/files.h"
#include "session/recording.h"
#include "session/world_ledger.h"

namespace guyworld {

constexpr double DEFAULT_REPLAY_SPEED = 10;

struct SessionOptions {
  // After the winning or the losing message, or a fatal error report, the
  // key that would end the program starts the game afresh at the World
  // prompt instead.
  bool again = false;
  std::string recordPath;                     // where every event the game takes is written
  std::string replayPath;                     // a recording to play back, then the player's keys
  double replaySpeed = DEFAULT_REPLAY_SPEED;  // events per second
};

struct SessionEnd {
  ProgramEnd ending;  // the ending that ended the program
  int games = 0;      // games started, the last one included
};

class ReplayHost;

class Session {
 public:
  // The recording and the replay are named in `files`; the Worlds are the
  // game's (gameFiles()).
  explicit Session(Files& files);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Before any window opens: reads the recording to play back and checks that
  // the Worlds it read are still the same, and opens the recording to make.
  // False with a message for standard error. A warning for standard error
  // (a recording whose last line was cut short) is kept in warning().
  bool prepare(const SessionOptions& options, std::string& error);
  const std::string& warning() const { return warning_; }

  // Plays on the host until an ending that ends the program, then leaves the
  // display as the program found it. Without options it is exactly one run
  // of the game.
  SessionEnd run(Host& host);

  // Called by the Screen and the text files, through the observers.
  void noteTaken(const HostEvent& event);
  void noteOpening(std::string_view name, bool forOutput);
  void noteRead(std::string_view name, const std::string& digest);

 private:
  ProgramEnd playOneGame(Host& host);
  bool openRecording(std::string& error);
  void record(const RecordingEntry& entry);
  void noteWorld(const RecordingEntry& entry);
  void checkReplayedWorld(const RecordingEntry& entry);

  Files& files_;
  SessionOptions options_;
  bool again_ = false;
  std::string warning_;
  FileWriter recordFile_;
  std::uint64_t recorded_ = 0;  // bytes written to the recording
  bool recordFailed_ = false;
  Recording replay_;
  std::size_t nextReplayWorld_ = 0;  // index into replay_.entries
  ReplayHost* replayHost_ = nullptr;
  WorldLedger ledger_;
};

}  // namespace guyworld
