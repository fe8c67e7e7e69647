// A host that plays the game by itself: at every key read it looks at what
// the game shows and holds, and makes up a key that fits the phase.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/screen.h"
#include "soak/soak_random.h"
#include "soak/soak_worlds.h"

namespace guyworld::soak {

// Where the game waits when it asks for a key.
enum class Phase {
  WorldPrompt,
  EditorName,
  EditorCells,
  LoaderName,
  Calibration,
  Play,
  WinWait,
  LoseWait,
  ReportWait,  // the fatal error report or the break: "Hit any key to return to system"
  PauseHold,
  None,
};
inline constexpr int PHASE_COUNT = static_cast<int>(Phase::None);
const char* phaseName(Phase phase);

// Things a game can reach; each is counted once per game that reaches it.
enum class Milestone {
  WorldPrompt,
  WorldPromptAgain,
  WorldPromptEscape,
  EditorName,
  EditorCells,
  EditorLineFill,
  EditorRestFill,
  EditorFinished,
  EditorEscape,
  LoaderName,
  LoaderEmptyName,
  LoaderTypedName,
  LoadDefault,
  LoadSmall,
  LoadOpen,
  LoadOdd,
  LoadJunk,
  LoadShort,
  LoadMissing,
  LoadEdited,
  LoadOther,
  RefusedAnswer,
  Calibration,
  Play,
  PlayEscape,
  Win,
  Death,
  FatalError,
  Break,
  Pause,
  Count,
};
inline constexpr int MILESTONE_COUNT = static_cast<int>(Milestone::Count);
const char* milestoneName(Milestone milestone);
// Milestones that a run without the default Worlds cannot reach.
bool needsDefaultWorlds(Milestone milestone);

// What a World file that the editor wrote in this game must hold.
struct ExpectedFile {
  int lines = 0;
  bool oneMoreAllowed = false;  // the game ended after the last cell's line was written
};

struct GameLimits {
  int keyBudget = 20000;              // key reads per game
  std::int64_t stepBudget = 5000000;  // clock readings per game, against a hang
};

// What stays the same from game to game.
struct SoakSetup {
  SoakSetup(const std::vector<FixtureWorld>& fixtures, GameLimits gameLimits);
  std::map<std::string, WorldKind> fixtureKinds;  // by file name
  std::vector<std::string> fixtureNames;          // base names
  GameLimits limits;
};

// One host per game, made from the game's seed.
class SoakHost : public Host {
 public:
  SoakHost(const SoakSetup& setup, std::uint64_t seed);
  // Called with the game's ending: settles what the editor must have written.
  void finishGame(const ProgramEnd& ending);
  // Kills the game at a break check, as SIGKILL from another terminal would
  // at any moment: the `at`-th one of the game, or with `duringWalk` the
  // `at`-th once the editor's walk has begun. `beforeKill` is given the host
  // with what the files must hold then, to pass on; the host then raises
  // SIGKILL.
  void killAt(long at, bool duringWalk, std::function<void(const SoakHost&)> beforeKill);

  bool reached(Milestone milestone) const { return reached_[static_cast<std::size_t>(milestone)]; }
  const std::array<long, PHASE_COUNT>& keysByPhase() const { return keysByPhase_; }
  int keysGiven() const { return keysGiven_; }
  std::int64_t clockReadings() const { return steps_; }
  bool restored() const { return restored_; }
  // Lines each World file written in this game must hold, by file name.
  const std::map<std::string, ExpectedFile>& expectedFiles() const { return expectedFiles_; }
  // A file the last editor run may have opened before the game ended, before
  // its first cell: then it is empty.
  const std::optional<std::string>& possiblyEmptied() const { return possiblyEmptied_; }
  // Faults seen during the game (an answer taken wrongly, an unsafe name).
  const std::vector<std::string>& problems() const { return problems_; }

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override;
  void present(const Framebuffer&, int) override {}
  void beep() override {}
  void pauseBriefly() override { reportWait_ = true; }
  void restore() override { restored_ = true; }
  std::int64_t nowMicros() override;

 private:
  struct EditorRun {
    bool active = false;
    bool walkStarted = false;
    std::string fileName;
  };

  Phase currentPhase() const;
  void enterPhase(Phase phase);
  void onBreakCheck(std::vector<HostEvent>& out);
  void checkLoadStarted(bool atKeyRead);
  void checkAnswer(const char* asker, const std::string& defaultName);
  void reach(Milestone milestone) { reached_[static_cast<std::size_t>(milestone)] = true; }
  void settleEditorFile();

  std::optional<HostEvent> nextEvent(Phase phase);
  std::optional<HostEvent> worldPromptKey();
  std::optional<HostEvent> editorCellKey();
  std::optional<HostEvent> calibrationKey();
  std::optional<HostEvent> playKey();
  std::optional<HostEvent> waitKey();
  std::optional<HostEvent> pauseKey();
  void planName(Phase phase);
  std::string editorName();
  std::string loaderName();
  std::string anyKeyString();

  const SoakSetup& setup_;

  Rng rng_;
  std::array<bool, MILESTONE_COUNT> reached_{};
  std::array<long, PHASE_COUNT> keysByPhase_{};
  int keysGiven_ = 0;
  std::int64_t steps_ = 0;
  long breakChecks_ = 0;
  long breakAt_ = -1;
  long killAt_ = -1;
  bool killDuringWalk_ = false;
  long walkChecks_ = 0;
  std::function<void(const SoakHost&)> beforeKill_;
  long pauseAt_ = -1;
  bool reportWait_ = false;
  bool pauseHold_ = false;
  bool restored_ = false;
  Phase lastPhase_ = Phase::None;
  bool lastWasEnter_ = false;
  bool lastWasEscape_ = false;

  // A planned name answer, typed one key per read while its prompt lasts.
  std::deque<HostEvent> plan_;
  Phase planPhase_ = Phase::None;
  std::optional<std::string> planAnswer_;  // what the prompt must return; none if unknown
  std::optional<std::string> enteredAnswer_;
  bool awaitingLoad_ = false;

  EditorRun run_;
  std::vector<std::string> editedNames_;  // as typed, for the loader to type again
  std::vector<std::string> editedFiles_;
  std::vector<std::string> namePool_;
  std::map<std::string, ExpectedFile> expectedFiles_;
  std::optional<std::string> possiblyEmptied_;
  std::vector<std::string> problems_;
};

}  // namespace guyworld::soak
