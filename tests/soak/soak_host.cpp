/*
 * Plays the game at random from a seed, as a host that makes up the events the game asks for. Each
 * key read works out from the screen and the game's state which phase the game is in, records it
 * and draws an event suited to it; name prompts get a planned run of keys instead. Break checks
 * take a separate path that counts towards a planned break, pause or kill. Along the way it notes
 * what the editor's files should hold, which finishGame settles once the game has ended. Step and
 * key budgets stop a game that does not end.
 */
#include "soak/soak_host.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "controls/calibration.h"
#include "display/tiles.h"
#include "editor/editor.h"
#include "headless/headless_host.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld::soak {
namespace {

// Each clock reading moves on this far: the Screen then pumps at every fourth
// break check and presents every 64th, as a window would, but replayably.
constexpr std::int64_t CLOCK_STEP_US = 250;
// Breaks and pauses come at a break check chosen at random within about as
// many as a game with one World set-up makes.
constexpr long REQUEST_WINDOW = 15000;
constexpr double BREAK_CHANCE = 0.05;
constexpr double PAUSE_CHANCE = 0.07;
constexpr int LINE_LIMIT = 255;
constexpr int PLAYFIELD_CELLS = 2320;
constexpr int ROWS_PER_COLUMN = 40;
const std::string CTRL_C(1, '\x03');
const std::string CTRL_U(1, '\x15');

HostEvent key(std::string keyString) {
  return {HostEventKind::Key, std::move(keyString)};
}
HostEvent modifier() {
  return {HostEventKind::Modifier, {}};
}
HostEvent lockKey() {
  return {HostEventKind::LockKey, {}};
}

// Reads the text back from the pixels, so text drawn in black does not match. The text has to fit
// on the row from the given column.
bool shows(int row, int column, std::string_view text) {
  const Framebuffer& pixels = framebuffer();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (characterAt(pixels, row, column + static_cast<int>(i)) != text[i]) return false;
  }
  return true;
}

// The digits 0 to 8 are the editor's own keys; an empty string, meaning no key, is not one.
bool isEditorKey(const std::string& keyString) {
  return keyString.size() == 1 && keyString[0] >= '0' && keyString[0] <= '8';
}

const std::vector<std::string>& arrows() {
  static const std::vector<std::string> list = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
  return list;
}

const std::vector<std::string>& extendedKeys() {
  static const std::vector<std::string> list = {
      keys::HOME,         keys::END,          keys::INSERT,       keys::DELETE_KEY,
      keys::CTRL_LEFT,    keys::CTRL_RIGHT,   keys::CTRL_END,     keys::F1,
      keys::extended(60), keys::extended(68), keys::extended(73), keys::extended(81),
      keys::extended(16), keys::extended(30), keys::extended(50)};  // Alt with letters
  return list;
}

// Keys that edit the typed line, and characters that make odd answers: none
// of them can put a directory separator or a dot into a name.
const std::vector<std::string>& lineEditingKeys() {
  static const std::vector<std::string> list = {" ",
                                                ",",
                                                "\"",
                                                keys::TAB,
                                                keys::BACKSPACE,
                                                keys::DELETE_KEY,
                                                keys::LEFT,
                                                keys::RIGHT,
                                                keys::HOME,
                                                keys::END,
                                                keys::INSERT,
                                                keys::CTRL_LEFT,
                                                keys::CTRL_RIGHT,
                                                keys::CTRL_END,
                                                keys::ESCAPE,
                                                CTRL_U,
                                                keys::F1};
  return list;
}

}  // namespace

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::WorldPrompt:
      return "World prompt";
    case Phase::EditorName:
      return "editor name prompt";
    case Phase::EditorCells:
      return "editor cells";
    case Phase::LoaderName:
      return "loader name prompt";
    case Phase::Calibration:
      return "Calibration";
    case Phase::Play:
      return "play";
    case Phase::WinWait:
      return "winning end";
    case Phase::LoseWait:
      return "losing end";
    case Phase::ReportWait:
      return "error or break report";
    case Phase::PauseHold:
      return "pause";
    case Phase::None:
      break;
  }
  return "?";
}

const char* milestoneName(Milestone milestone) {
  // The names follow the order of the Milestone enumerators, which index them. The assertion below
  // catches a missing name but not two that are swapped.
  static const char* const names[] = {
      "World prompt",
      "World prompt after the editor",
      "World prompt: Escape",
      "editor: name prompt",
      "editor: cells",
      "editor: line fill (7)",
      "editor: rest fill (8)",
      "editor: World finished",
      "editor: Escape",
      "loader: name prompt",
      "loader: empty answer",
      "loader: typed answer",
      "load: default World",
      "load: small World",
      "load: open World",
      "load: odd values",
      "load: random bytes",
      "load: cut-short file",
      "load: missing file",
      "load: World edited in the game",
      "load: other file",
      "prompt: refused answer",
      "Calibration",
      "play",
      "play: Escape",
      "win",
      "death",
      "fatal error",
      "break",
      "pause",
  };
  static_assert(std::size(names) == MILESTONE_COUNT);
  return names[static_cast<std::size_t>(milestone)];
}

bool needsDefaultWorlds(Milestone milestone) {
  return milestone == Milestone::LoadDefault;
}

SoakSetup::SoakSetup(const std::vector<FixtureWorld>& fixtures, GameLimits gameLimits)
    : limits(gameLimits) {
  for (const FixtureWorld& world : fixtures) {
    fixtureKinds[world.baseName + ".dat"] = world.kind;
    fixtureNames.push_back(world.baseName);
  }
}

// The random choices come from this one seeded generator, so a seed repeats its game as long as
// the number and order of draws stay the same. An added draw here shifts those that follow.
SoakHost::SoakHost(const SoakSetup& setup, std::uint64_t seed) : setup_(setup), rng_(seed) {
  if (rng_.chance(BREAK_CHANCE)) breakAt_ = rng_.between(1, REQUEST_WINDOW);
  if (rng_.chance(PAUSE_CHANCE)) pauseAt_ = rng_.between(1, REQUEST_WINDOW);
  // A small pool makes the same name come up again, so files get rewritten and loaded after
  // editing.
  for (int i = 0; i < 5; ++i)
    namePool_.push_back(safeName(rng_, rng_.between(1, 8)));
}

// Time is only the count of readings: the fourth returns 1000 microseconds. A game that hangs
// while it reads the clock uses up the budget and is ended by the exception.
std::int64_t SoakHost::nowMicros() {
  if (++steps_ > setup_.limits.stepBudget) {
    throw ProgramEnd{EndingKind::KeysExhausted, -1, "step budget used up (a hang?)"};
  }
  return steps_ * CLOCK_STEP_US;
}

// The order of the tests matters. The report and pause flags come first, as both can interrupt
// another phase while its state stays as it was; what matches nothing is taken for the loader's
// name prompt.
Phase SoakHost::currentPhase() const {
  if (reportWait_) return Phase::ReportWait;
  if (pauseHold_) return Phase::PauseHold;
  if (screenMode() == ScreenMode::StartupText) return Phase::WorldPrompt;
  if (theGame().state.worldNumber == 0) {
    if (!shows(1, 1, "Fl")) return Phase::EditorName;  // no legend yet
    // The editor polls until it holds a key of its own, and ends holding
    // one. The World prompt written after it cannot be read off the screen:
    // after a Hole or Black it stands in black.
    return isEditorKey(theGame().editor.editorKey) ? Phase::WorldPrompt : Phase::EditorCells;
  }
  if (!theGame().ControlKeys[3].empty()) {
    // A key given to several directions can win after a death in one turn.
    if (shows(12, 20, "You made")) return Phase::WinWait;
    if (theGame().AliveCount < 1) return Phase::LoseWait;
    return Phase::Play;
  }
  if (shows(12, 20, "Calib")) return Phase::Calibration;
  return Phase::LoaderName;
}

// The count starts at 1; with 0 or less no kill happens. With duringWalk only the checks made
// while an editor walk is on are counted. The callback is the last chance to pass anything on,
// since SIGKILL runs no destructors and flushes nothing.
void SoakHost::killAt(long at, bool duringWalk, std::function<void(const SoakHost&)> beforeKill) {
  killAt_ = at;
  killDuringWalk_ = duringWalk;
  beforeKill_ = std::move(beforeKill);
}

void SoakHost::onBreakCheck(std::vector<HostEvent>& out) {
  ++breakChecks_;
  if (run_.walkStarted) ++walkChecks_;
  if (killAt_ > 0 && (killDuringWalk_ ? walkChecks_ : breakChecks_) == killAt_) {
    // Settled before the callback, so that it sees the file as it should be at the kill.
    settleEditorFile();
    if (beforeKill_) beforeKill_(*this);
    ::kill(::getpid(), SIGKILL);
  }
  checkLoadStarted(false);
  if (breakChecks_ == breakAt_) out.push_back({HostEventKind::Break, {}});
  // The flag goes up along with the event: currentPhase has nothing else to tell it that the next
  // key read belongs to a pause.
  if (breakChecks_ == pauseAt_) {
    out.push_back({HostEventKind::Pause, {}});
    pauseHold_ = true;
  }
}

// The loader shows its waiting message once it has taken the answer and
// formed the file name, just before it opens the file.
void SoakHost::checkLoadStarted(bool atKeyRead) {
  if (!awaitingLoad_) return;
  if (!shows(1, 20, "Please")) {
    // At a key read without the message the prompt has come back or the game has gone elsewhere,
    // so no load is coming. A break check may simply be too early, and the wait goes on.
    if (atKeyRead) awaitingLoad_ = false;
    return;
  }
  awaitingLoad_ = false;
  checkAnswer("loader", theGame().state.worldNumber == 1 ? "M1-Norm" : "M1-Hard");
  reach(enteredAnswer_ && enteredAnswer_->empty() ? Milestone::LoaderEmptyName
                                                  : Milestone::LoaderTypedName);
  const std::string& file = theGame().state.worldFileName;
  // Asked before the fixtures, since the editor may have written over a file with a fixture's
  // name.
  if (std::find(editedFiles_.begin(), editedFiles_.end(), file) != editedFiles_.end()) {
    reach(Milestone::LoadEdited);
    return;
  }
  auto fixture = setup_.fixtureKinds.find(file);
  if (fixture == setup_.fixtureKinds.end()) {
    std::error_code error;
    reach(std::filesystem::exists(file, error) ? Milestone::LoadOther : Milestone::LoadMissing);
    return;
  }
  switch (fixture->second) {
    case WorldKind::Default:
      reach(Milestone::LoadDefault);
      break;
    case WorldKind::Small:
      reach(Milestone::LoadSmall);
      break;
    case WorldKind::Open:
      reach(Milestone::LoadOpen);
      break;
    case WorldKind::Odd:
      reach(Milestone::LoadOdd);
      break;
    case WorldKind::Junk:
      reach(Milestone::LoadJunk);
      break;
    case WorldKind::Short:
      reach(Milestone::LoadShort);
      break;
    case WorldKind::Missing:
      reach(Milestone::LoadMissing);
      break;
  }
}

// The answer the prompt returned must be the one typed, the name must stay
// inside the folder.
void SoakHost::checkAnswer(const char* asker, const std::string& defaultName) {
  const std::string& file = theGame().state.worldFileName;
  if (file.find('/') != std::string::npos || file.find('\0') != std::string::npos) {
    problems_.push_back(std::string(asker) + ": unsafe file name \"" + file + "\"");
  }
  // Without a value the plan could not tell what the line would come to, so only the file name is
  // checked.
  if (!enteredAnswer_) return;
  const std::string expected = enteredAnswer_->empty() ? defaultName : *enteredAnswer_;
  if (theGame().state.typedName != expected) {
    problems_.push_back(std::string(asker) + ": typed \"" + expected + "\" (" +
                        std::to_string(expected.size()) + " characters) but the answer was \"" +
                        theGame().state.typedName + "\" (" +
                        std::to_string(theGame().state.typedName.size()) + ")");
  }
}

// Runs at each key read, not just on a change of phase. lastPhase_ still holds the phase of the
// previous key read, because pumpEvents updates it only afterwards.
void SoakHost::enterPhase(Phase phase) {
  const bool again = phase == lastPhase_;
  switch (phase) {
    case Phase::WorldPrompt:
      reach(Milestone::WorldPrompt);
      if (screenMode() == ScreenMode::Graphics) reach(Milestone::WorldPromptAgain);
      // Back at the World prompt after a walk, the editor has written every cell, so all 2320
      // lines are due. This has to happen before run_ is cleared.
      if (run_.active && run_.walkStarted) {
        expectedFiles_[run_.fileName] = {PLAYFIELD_CELLS, false};
        reach(Milestone::EditorFinished);
      }
      run_ = {};
      break;
    case Phase::EditorName:
      reach(Milestone::EditorName);
      // A new prompt starts a new run; further keys of the same prompt must not reset it.
      if (!again) run_ = {true, false, {}};
      // Still at the same prompt after an Enter means that the answer was turned down.
      if (again && lastWasEnter_) reach(Milestone::RefusedAnswer);
      break;
    case Phase::EditorCells:
      reach(Milestone::EditorCells);
      if (!run_.walkStarted) {
        // The first cell: the name has been taken and the file opened.
        run_.active = true;
        run_.walkStarted = true;
        run_.fileName = theGame().state.worldFileName;
        checkAnswer("editor", "NoName");
        editedNames_.push_back(theGame().state.typedName);
        editedFiles_.push_back(theGame().state.worldFileName);
        // Opening the file voids what an earlier edit left in it; the new count is entered when
        // the walk ends or is cut off.
        expectedFiles_.erase(run_.fileName);
      }
      if (theGame().editor.lineFillRequested == 1) reach(Milestone::EditorLineFill);
      if (theGame().editor.restFillRequested == 1) reach(Milestone::EditorRestFill);
      break;
    case Phase::LoaderName:
      reach(Milestone::LoaderName);
      if (again && lastWasEnter_) reach(Milestone::RefusedAnswer);
      break;
    case Phase::Calibration:
      reach(Milestone::Calibration);
      break;
    case Phase::Play:
      reach(Milestone::Play);
      break;
    case Phase::WinWait:
      reach(Milestone::Win);
      break;
    case Phase::LoseWait:
      reach(Milestone::Death);
      break;
    case Phase::PauseHold:
      reach(Milestone::Pause);
      break;
    case Phase::ReportWait:
    case Phase::None:
      break;
  }
}

void SoakHost::pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) {
  if (purpose == PumpPurpose::BreakCheck) {
    onBreakCheck(out);
    return;
  }
  if (++keysGiven_ > setup_.limits.keyBudget) {
    throw ProgramEnd{EndingKind::KeysExhausted, -1, "key budget used up"};
  }
  // The check compares with enteredAnswer_, which this key read may replace, so it goes first.
  checkLoadStarted(true);
  const Phase phase = currentPhase();
  keysByPhase_[static_cast<std::size_t>(phase)]++;
  // A pause stops the game where it stands: the prompt being typed and the
  // phase before it go on afterwards.
  if (phase == Phase::PauseHold) {
    enterPhase(phase);
    if (std::optional<HostEvent> event = pauseKey()) out.push_back(std::move(*event));
    return;
  }
  enterPhase(phase);
  // Keys left from a plan for another prompt would be typed in the wrong place, so they are
  // dropped.
  if (phase != planPhase_) {
    plan_.clear();
    planPhase_ = Phase::None;
  }
  std::optional<HostEvent> event = nextEvent(phase);
  // Recorded last, as enterPhase compares with the values of the previous key read.
  lastPhase_ = phase;
  lastWasEnter_ = event && event->kind == HostEventKind::Key && event->key == keys::ENTER;
  lastWasEscape_ = event && event->kind == HostEventKind::Key && event->key == keys::ESCAPE;
  // Enter hands the line over: the planned answer becomes the one to check. Only the loader goes
  // on to open a file behind a waiting message, so only there is a load awaited.
  if (lastWasEnter_ && (phase == Phase::EditorName || phase == Phase::LoaderName)) {
    enteredAnswer_ = planAnswer_;
    awaitingLoad_ = phase == Phase::LoaderName;
  }
  if (event) out.push_back(std::move(*event));
}

void SoakHost::finishGame(const ProgramEnd& ending) {
  if (ending.kind == EndingKind::FatalError) reach(Milestone::FatalError);
  if (ending.kind == EndingKind::Break) reach(Milestone::Break);
  // EndProgram has several causes; only when the last key given was Escape does the phase of that
  // key tell where the player left.
  if (ending.kind == EndingKind::EndProgram && lastWasEscape_) {
    if (lastPhase_ == Phase::EditorCells) reach(Milestone::EditorEscape);
    if (lastPhase_ == Phase::Play) reach(Milestone::PlayEscape);
    if (lastPhase_ == Phase::WorldPrompt) reach(Milestone::WorldPromptEscape);
  }
  settleEditorFile();
}

void SoakHost::settleEditorFile() {
  if (!run_.active) return;
  if (run_.walkStarted) {
    // A cell's line is written after its key and picture, and the write
    // checks for a break first: the cell at the DrawCursor is unwritten.
    // Only the closing after the last cell comes later, with every line out.
    const int cell = (drawCursor().x / CELL_SIZE - FIRST_COLUMN) * ROWS_PER_COLUMN +
                     (drawCursor().y / CELL_SIZE - FIRST_ROW);
    // Cells count down each column: the first is 0, the top of the second column 40, the last 57 *
    // 40 + 39 = 2319. The number of the current cell is thus the number of lines written before
    // it. The flag is set only at 2319, where the editor may already be closing with all 2320
    // lines out.
    expectedFiles_[run_.fileName] = {cell, cell == PLAYFIELD_CELLS - 1};
  } else {
    // Ended between the name prompt and the first cell: the file named last
    // may have been opened, and so emptied, or not.
    possiblyEmptied_ = theGame().state.worldFileName;
  }
}

std::optional<HostEvent> SoakHost::nextEvent(Phase phase) {
  switch (phase) {
    case Phase::WorldPrompt:
      return worldPromptKey();
    case Phase::EditorName:
    case Phase::LoaderName:
      // planName ends each plan with Enter or Ctrl+C, so the front taken below exists.
      if (plan_.empty()) planName(phase);
      {
        HostEvent event = std::move(plan_.front());
        plan_.pop_front();
        return event;
      }
    case Phase::EditorCells:
      return editorCellKey();
    case Phase::Calibration:
      return calibrationKey();
    case Phase::Play:
      return playKey();
    case Phase::WinWait:
    case Phase::LoseWait:
    case Phase::ReportWait:
      return waitKey();
    case Phase::PauseHold:
      return pauseKey();
    case Phase::None:
      break;
  }
  return std::nullopt;
}

// The last 8 in 100 draw from all printable characters, slash and dot included. planName therefore
// takes its characters elsewhere; a name must not be typed with these.
std::string SoakHost::anyKeyString() {
  int roll = rng_.below(100);
  if (roll < 40) return std::string(1, safeCharacter(rng_));
  if (roll < 55) return rng_.pick(arrows());
  if (roll < 70) return rng_.pick(extendedKeys());
  if (roll < 80) return rng_.pick(lineEditingKeys());
  if (roll < 85) return keys::ENTER;
  if (roll < 88) return CTRL_C;
  if (roll < 92) return keys::ESCAPE;
  return std::string(1, static_cast<char>(rng_.between(32, 126)));
}

// Of 100 rolls 30 open the editor and 50 ask for World 1 or 2. No event at all stands for a player
// who types nothing.
std::optional<HostEvent> SoakHost::worldPromptKey() {
  int roll = rng_.below(100);
  if (roll < 30) return key("0");
  if (roll < 58) return key("1");
  if (roll < 80) return key("2");
  if (roll < 92) return key(anyKeyString());
  if (roll < 94) return key(keys::ESCAPE);
  if (roll < 97) return std::nullopt;
  return rng_.chance(0.5) ? modifier() : lockKey();
}

// Digits below 7 set a single cell, so most keys move on cell by cell, with 7 and 8 filling the
// line or the rest. Escape is kept to 4 in 1000 because a walk needs many keys and would seldom
// get far otherwise.
std::optional<HostEvent> SoakHost::editorCellKey() {
  int roll = rng_.below(1000);
  if (roll < 800) return key(std::string(1, static_cast<char>('0' + rng_.below(7))));
  if (roll < 890) return key("7");
  if (roll < 925) return key("8");
  if (roll < 929) return key(keys::ESCAPE);
  if (roll < 979) return key(rng_.chance(0.3) ? "9" : anyKeyString());
  if (roll < 994) return std::nullopt;
  return modifier();
}

std::optional<HostEvent> SoakHost::calibrationKey() {
  int roll = rng_.below(100);
  if (roll < 75) return key(rng_.pick(arrows()));
  if (roll < 80) return key(keys::ESCAPE);
  if (roll < 90) return key(std::string(1, safeCharacter(rng_)));
  if (roll < 95) return key(rng_.pick(extendedKeys()));
  if (roll < 98) return std::nullopt;
  return modifier();
}

std::optional<HostEvent> SoakHost::playKey() {
  int roll = rng_.below(1000);
  // Calibration may have stored other keys than arrows, so the moves use what it stored. The phase
  // is Play only once the fourth key is filled.
  if (roll < 820) return key(theGame().ControlKeys[static_cast<std::size_t>(rng_.below(4))]);
  if (roll < 832) return key(keys::ESCAPE);
  if (roll < 912) return key(rng_.pick(arrows()));
  if (roll < 952) return key(anyKeyString());
  if (roll < 982) return std::nullopt;
  return modifier();
}

std::optional<HostEvent> SoakHost::waitKey() {
  int roll = rng_.below(100);
  if (roll < 70) return key(anyKeyString());
  if (roll < 85) return modifier();
  if (roll < 95) return lockKey();
  return std::nullopt;
}

std::optional<HostEvent> SoakHost::pauseKey() {
  int roll = rng_.below(100);
  std::optional<HostEvent> event;
  if (roll < 80) {
    event = key(anyKeyString());
  } else if (roll < 88) {
    event = modifier();
  } else if (roll < 93) {
    event = lockKey();
  } else if (roll < 97) {
    event = key(keys::INSERT);
  } else {
    event = HostEvent{HostEventKind::Break, {}};
  }
  // Any key but Insert ends the pause; so does a break.
  if (event && ((event->kind == HostEventKind::Key && event->key != keys::INSERT) ||
                event->kind == HostEventKind::Break)) {
    // Cleared here because this host is given no other sign that the game resumes; modifiers and
    // locks leave the pause standing.
    pauseHold_ = false;
  }
  return event;
}

std::string SoakHost::editorName() {
  int roll = rng_.below(100);
  if (roll < 15) return "";
  if (roll < 45) return rng_.pick(namePool_);
  if (roll < 60) return safeName(rng_, rng_.between(1, 8));
  if (roll < 68) return safeName(rng_, rng_.between(9, 14));
  // While nothing has been edited, rolls 68 to 79 fall through to the fixture names, which the
  // editor then overwrites.
  if (roll < 80 && !editedNames_.empty()) return rng_.pick(editedNames_);
  if (roll < 88) return rng_.pick(setup_.fixtureNames);
  return rng_.pick(namePool_);
}

std::string SoakHost::loaderName() {
  int roll = rng_.below(100);
  if (roll < 12) return "";
  if (roll < 18) return rng_.chance(0.5) ? "M1-Norm" : "M1-Hard";
  // These names must match the fixtures the setup was given, or the load counts as another or a
  // missing file.
  if (roll < 36) return "T-Win";
  if (roll < 48) return "T-Mix";
  if (roll < 54) return "T-Field";
  if (roll < 58) return "T-Corner";
  if (roll < 62) return "T-Edge";
  if (roll < 65) return "T-Empty";
  if (roll < 70) return "T-Odd";
  if (roll < 76) return "T-Junk";
  if (roll < 82) return "T-Short";
  if (roll < 85) return "T-None";
  if (roll < 93 && !editedNames_.empty()) return rng_.pick(editedNames_);
  if (roll < 93) return rng_.pick(namePool_);
  return safeName(rng_, rng_.between(1, 10));
}

// Plans the keys of one answer. Most plans type a name with edits that keep
// it, so the answer the game takes can be checked; some are refused first,
// some are garbage, some break the line with Ctrl+C.
void SoakHost::planName(Phase phase) {
  const std::string name = phase == Phase::EditorName ? editorName() : loaderName();
  plan_.clear();
  planPhase_ = phase;
  planAnswer_ = name;
  auto type = [&](std::string_view text) {
    for (char c : text)
      plan_.push_back(key(std::string(1, c)));
  };
  auto press = [&](const std::string& keyString) { plan_.push_back(key(keyString)); };

  const int variant = rng_.below(1000);
  if (variant < 5) {
    // Types a random beginning of the name, from nothing to all of it, then breaks the line. No
    // answer comes back, so none is expected.
    type(name.substr(0, static_cast<std::size_t>(rng_.below(static_cast<int>(name.size()) + 1))));
    press(CTRL_C);
    planAnswer_.reset();
    return;
  }
  if (variant < 55) {
    // A comma and more: "Redo from start", and the answer is typed again.
    type(safeName(rng_, rng_.between(0, 4)));
    press(",");
    type(safeName(rng_, rng_.between(1, 3)));
    // No return here: the name follows as a second line after the refusal. With "ab" and "c" the
    // game gets "ab,c", Enter and then the name.
    press(keys::ENTER);
  } else if (variant < 105) {
    for (int n = rng_.between(1, 14); n > 0; --n) {
      press(rng_.chance(0.5) ? std::string(1, safeCharacter(rng_)) : rng_.pick(lineEditingKeys()));
    }
    press(keys::ENTER);
    planAnswer_.reset();
    return;
  } else if (variant < 112) {
    // Longer than a line can hold: the keys past the limit only beep.
    const std::string longName = safeName(rng_, rng_.between(LINE_LIMIT - 5, LINE_LIMIT + 15));
    type(longName);
    press(keys::ENTER);
    // The length lies between 250 and 270; of 270 characters the first 255 make up the answer.
    planAnswer_ = longName.substr(0, LINE_LIMIT);
    return;
  }
  // A name the editor took from a garbage line may hold blanks, commas or
  // quotes, which a second prompt takes otherwise; one that fills the line
  // leaves no room for the edits below.
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
  if (!plain) planAnswer_.reset();
  // At most 251 characters go on from here: with three leading blanks and one more character typed
  // and deleted that makes 255, just the limit.
  if (name.size() >= LINE_LIMIT - 3) {
    type(name);
    press(keys::ENTER);
    if (plain) planAnswer_ = name.substr(0, LINE_LIMIT);
    return;
  }
  // Escape or Ctrl+U wipes the junk typed first, so the expected answer stays the name.
  if (rng_.chance(0.08)) {
    type(safeName(rng_, rng_.between(1, 5)));
    press(rng_.chance(0.5) ? keys::ESCAPE : CTRL_U);
  }
  if (rng_.chance(0.1)) type(std::string(static_cast<std::size_t>(rng_.between(1, 3)), ' '));
  type(name);
  // Eight of the fourteen outcomes add an edit that leaves the answer as it was; the other six
  // type the name plainly.
  switch (rng_.below(14)) {
    case 0:
      type(std::string(1, safeCharacter(rng_)));
      press(keys::BACKSPACE);
      break;
    case 1:
      press(keys::HOME);
      press(keys::END);
      break;
    case 2:
      if (!name.empty()) {
        press(keys::LEFT);
        press(keys::RIGHT);
      }
      break;
    case 3:
      press(keys::TAB);
      break;
    case 4:
      press(keys::RIGHT);  // at the end it adds a blank, which the answer drops
      break;
    case 5:
      press(keys::INSERT);
      press(keys::END);
      break;
    case 6:
      press(keys::DELETE_KEY);
      break;
    case 7:
      press(keys::CTRL_END);
      break;
    default:
      break;
  }
  // pumpEvents takes over planAnswer_ when this key goes out, so it must come last.
  press(keys::ENTER);
}

}  // namespace guyworld::soak
