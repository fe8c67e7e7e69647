#include "display/screen.h"

#include <algorithm>
#include <deque>
#include <new>

#include "display/font.h"
#include "display/numbers.h"

namespace guyworld {
namespace {

constexpr int TEXT_COLUMNS = 80;
constexpr int GRAPHICS_TEXT_ROWS = 30;
constexpr int STARTUP_TEXT_ROWS = 25;
constexpr int STARTUP_TEXT_COLOUR = 7;
constexpr int REPORT_COLOUR = 15;
// Pump host events at most this often from checkBreak: it runs before every
// drawing call, and a World draws some 46,000 of them.
constexpr std::int64_t PUMP_INTERVAL_US = 1000;
// Present at most once a display frame while the game is busy drawing.
constexpr std::int64_t PRESENT_INTERVAL_US = 16000;
// How long a window host may sleep in an empty key poll; any event wakes it.
constexpr int KEY_WAIT_MS = 10;
// Keys beyond this are dropped, so a held key cannot grow the queue without
// bound while the game is busy.
constexpr std::size_t KEY_QUEUE_LIMIT = 1024;
constexpr const char* INSERT_KEY = "\0R";

// Raised by a failure inside the report itself (a flush that fails while the
// files are closed), so the report is shown once, not inside itself.
struct NestedFailure {};

struct QueuedKey {
  std::string key;
  bool taken = false;  // already told to the observer, as the key that ended a wait
};

struct ScreenState {
  Host* host = nullptr;
  ScreenMode mode = ScreenMode::StartupText;
  Framebuffer pixels = Framebuffer(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  int colour = STARTUP_TEXT_COLOUR;
  int row = 1;
  int column = 1;  // 81 means logically past the end of the row
  bool breakRequest = false;
  bool pauseRequest = false;
  bool closeRequest = false;
  std::deque<QueuedKey> keys;
  bool dirty = true;
  std::int64_t lastPresentUs = 0;
  std::int64_t lastPumpUs = 0;
  bool reporting = false;
  void (*closeFiles)() = nullptr;
  std::vector<HostEvent> events;
  void (*takenObserver)(const HostEvent&) = nullptr;
};

ScreenState state;

int rowsOfScreen() {
  return state.mode == ScreenMode::Graphics ? GRAPHICS_TEXT_ROWS : STARTUP_TEXT_ROWS;
}

int lastScrollingRow() {
  return rowsOfScreen() - 1;
}

int presentHeight() {
  return state.mode == ScreenMode::Graphics ? SCREEN_HEIGHT : TEXT_SCREEN_HEIGHT;
}

void presentNow() {
  state.host->present(state.pixels, presentHeight());
  state.dirty = false;
  state.lastPresentUs = state.host->nowMicros();
}

void presentIfDirty() {
  if (state.dirty) presentNow();
}

void noteTaken(const HostEvent& event) {
  if (state.takenObserver) state.takenObserver(event);
}

// Returns the queued entry, or null for a key dropped at the limit.
QueuedKey* queueKey(const std::string& key) {
  if (state.keys.size() >= KEY_QUEUE_LIMIT) return nullptr;
  state.keys.push_back({key});
  return &state.keys.back();
}

// Files keys into the queue and requests into their flags; returns whether a
// key press (a key or a modifier alone) was among the events, and the first
// one into firstPress if given.
bool absorbEvents(HostEvent* firstPress = nullptr) {
  bool pressed = false;
  for (const HostEvent& event : state.events) {
    switch (event.kind) {
      case HostEventKind::Key: {
        QueuedKey* queued = queueKey(event.key);
        if (!pressed && firstPress) {
          // Told as taken by the wait it ends, so not again if read later.
          *firstPress = event;
          if (queued) queued->taken = true;
        }
        pressed = true;
        break;
      }
      case HostEventKind::Modifier:
        if (!pressed && firstPress) *firstPress = event;
        pressed = true;
        break;
      case HostEventKind::LockKey:
        break;
      case HostEventKind::Break:
        state.breakRequest = true;
        break;
      case HostEventKind::Pause:
        state.pauseRequest = true;
        break;
      case HostEventKind::Close:
        state.closeRequest = true;
        break;
    }
  }
  state.events.clear();
  return pressed;
}

void pump(PumpPurpose purpose, int waitMs, std::int64_t now) {
  state.events.clear();
  state.host->pumpEvents(purpose, waitMs, state.events);
  state.lastPumpUs = now;
}

// A key read may have slept in the host; time it from its return, so the
// break check right after it does not pump again at once.
void pump(PumpPurpose purpose, int waitMs) {
  state.events.clear();
  state.host->pumpEvents(purpose, waitMs, state.events);
  state.lastPumpUs = state.host->nowMicros();
}

[[noreturn]] void endForClose() {
  state.closeRequest = false;
  endProgram();
}

// Pause: wait for a key other than the modifiers, Insert and the lock keys,
// and drop it. Keys after it in the same batch stay queued.
void holdPause() {
  state.pauseRequest = false;
  presentIfDirty();
  for (;;) {
    state.events.clear();
    state.host->pumpEvents(PumpPurpose::KeyRead, KEY_WAIT_MS, state.events);
    std::vector<HostEvent> batch;
    batch.swap(state.events);
    bool resumed = false;
    for (const HostEvent& event : batch) {
      if (resumed) {
        state.events.push_back(event);
        continue;
      }
      switch (event.kind) {
        case HostEventKind::Key:
          if (event.key != std::string(INSERT_KEY, 2)) {
            noteTaken(event);
            resumed = true;
          }
          break;
        case HostEventKind::Break:
          state.breakRequest = true;
          resumed = true;
          break;
        case HostEventKind::Close:
          state.closeRequest = true;
          resumed = true;
          break;
        default:
          break;
      }
    }
    absorbEvents();
    if (resumed) return;
  }
}

void actOnRequests() {
  for (;;) {
    if (state.closeRequest) {
      noteTaken({HostEventKind::Close, {}});
      endForClose();
    }
    if (state.breakRequest) {
      noteTaken({HostEventKind::Break, {}});
      breakProgram();
    }
    if (!state.pauseRequest) return;
    noteTaken({HostEventKind::Pause, {}});
    holdPause();
  }
}

void paintGlyph(char c, int row, int column, int colour) {
  if (row < 1 || row > rowsOfScreen() || column < 1 || column > TEXT_COLUMNS) return;
  auto code = static_cast<unsigned char>(c);
  const auto& glyph = FONT_GLYPHS[code < 128 ? code : 0];
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
    std::uint8_t* line = &state.pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left)];
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      line[x] = (bits & (0x80 >> x)) ? static_cast<std::uint8_t>(colour) : 0;
    }
  }
  state.dirty = true;
}

void scrollUp() {
  const int last = lastScrollingRow();
  const std::size_t rowBytes = static_cast<std::size_t>(GLYPH_HEIGHT * SCREEN_WIDTH);
  auto begin = state.pixels.begin();
  std::copy(begin + static_cast<std::ptrdiff_t>(rowBytes),
            begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last)), begin);
  std::fill(begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last - 1)),
            begin + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(last)), 0);
  state.dirty = true;
}

// Writes a text and ends the line, without the break check: shared by
// printLine and the endings, which must not re-enter the check.
void writeLine(std::string_view text) {
  const int room = TEXT_COLUMNS - state.column + 1;
  if (static_cast<int>(text.size()) > room && state.column != 1) endLine();
  for (char c : text)
    putCharacter(c);
  endLine();
}

void closeFilesQuietly() {
  if (!state.closeFiles) return;
  try {
    state.closeFiles();
  } catch (const NestedFailure&) {
    // Already being reported: the files are closed all the same.
  }
}

// Steps 3 and 4 of the report, shared with the break.
[[noreturn]] void finishEnding(EndingKind kind, std::string_view message) {
  endLine();
  for (char c : std::string_view("Hit any key to return to system"))
    putCharacter(c);
  presentNow();
  state.host->pauseBriefly();
  state.keys.clear();
  for (bool taken = false; !taken;) {
    state.events.clear();
    state.host->pumpEvents(PumpPurpose::KeyRead, KEY_WAIT_MS, state.events);
    for (const HostEvent& event : state.events) {
      if (event.kind == HostEventKind::Key || event.kind == HostEventKind::Modifier ||
          event.kind == HostEventKind::Close) {
        if (!taken) noteTaken(event);
        taken = true;
      }
    }
    state.events.clear();
  }
  endLine();
  presentIfDirty();
  state.host->restore();
  throw ProgramEnd{kind, 0, std::string(message)};
}

[[noreturn]] void endNormally(bool gameOver) {
  if (!state.reporting && state.closeFiles) state.closeFiles();
  presentIfDirty();
  state.host->restore();
  throw ProgramEnd{EndingKind::EndProgram, 0, {}, gameOver};
}

}  // namespace

const char* endingKindName(EndingKind kind) {
  switch (kind) {
    case EndingKind::EndProgram:
      return "EndProgram";
    case EndingKind::FatalError:
      return "FatalError";
    case EndingKind::Break:
      return "Break";
    case EndingKind::KeysExhausted:
      return "KeysExhausted";
  }
  return "?";
}

void resetScreen(Host* host) {
  state = ScreenState{};
  state.host = host;
  // The start-up screen is shown with its first text, not as a blank frame first.
  if (host) state.lastPresentUs = host->nowMicros();
}

ProgramEnd runProgram(void (*body)()) {
  try {
    try {
      body();
      endProgram();
    } catch (const std::bad_alloc&) {
      reportFatalError("Out of memory");
    }
  } catch (const ProgramEnd& ending) {
    if (ending.kind == EndingKind::KeysExhausted) closeFilesQuietly();
    return ending;
  }
}

void setGraphicsMode() {
  checkBreak();
  if (!state.host->hasGraphics()) reportFatalError("Illegal function call");
  state.mode = ScreenMode::Graphics;
  std::fill(state.pixels.begin(), state.pixels.end(), 0);
  state.colour = 15;
  state.row = 1;
  state.column = 1;
  state.dirty = true;
}

void clearScreen() {
  checkBreak();
  std::fill(state.pixels.begin(), state.pixels.end(), 0);
  state.row = 1;
  state.column = 1;
  state.dirty = true;
}

void setColor(double colour) {
  checkBreak();
  double rounded = roundHalfEven(colour);
  if (!(rounded >= 0 && rounded <= 15)) reportFatalError("Illegal function call");
  state.colour = static_cast<int>(rounded);
}

void locate(double row, double column) {
  checkBreak();
  double r = roundHalfEven(row);
  double c = roundHalfEven(column);
  if (!(r >= 1 && r <= rowsOfScreen() && c >= 1 && c <= TEXT_COLUMNS)) {
    reportFatalError("Illegal function call");
  }
  state.row = static_cast<int>(r);
  state.column = static_cast<int>(c);
}

// A message is shown as soon as it is written (the loader's waiting message
// must not wait for the World), so a line is presented at once. The game
// writes few lines, never in its drawing loops.
void printLine(std::string_view text) {
  checkBreak();
  writeLine(text);
  presentIfDirty();
}

std::string pollKey() {
  checkBreak();
  if (state.keys.empty()) {
    presentIfDirty();
    pump(PumpPurpose::KeyRead, KEY_WAIT_MS);
    absorbEvents();
    actOnRequests();
  }
  if (state.keys.empty()) return {};
  QueuedKey front = std::move(state.keys.front());
  state.keys.pop_front();
  if (!front.taken) noteTaken({HostEventKind::Key, front.key});
  return front.key;
}

void waitKey() {
  checkBreak();
  presentIfDirty();
  for (;;) {
    pump(PumpPurpose::KeyRead, KEY_WAIT_MS);
    HostEvent press;
    bool pressed = absorbEvents(&press);
    actOnRequests();
    if (pressed) {
      noteTaken(press);
      return;
    }
  }
}

void checkBreak() {
  if (state.reporting) return;
  // One clock reading serves both pacings: the check runs before every drawing call.
  const std::int64_t now = state.host->nowMicros();
  if (now - state.lastPumpUs >= PUMP_INTERVAL_US) {
    pump(PumpPurpose::BreakCheck, 0, now);
    absorbEvents();
  }
  actOnRequests();
  if (state.dirty && now - state.lastPresentUs >= PRESENT_INTERVAL_US) presentNow();
}

void endProgram() {
  endNormally(false);
}

void endGameOver() {
  endNormally(true);
}

void reportFatalError(std::string_view message) {
  if (state.reporting) throw NestedFailure{};
  state.reporting = true;
  if (state.mode == ScreenMode::Graphics) state.colour = REPORT_COLOUR;
  endLine();
  writeLine(message);
  closeFilesQuietly();
  finishEnding(EndingKind::FatalError, message);
}

void breakProgram() {
  if (state.reporting) throw NestedFailure{};
  state.reporting = true;
  state.breakRequest = false;
  state.keys.clear();
  if (state.mode == ScreenMode::Graphics) state.colour = REPORT_COLOUR;
  for (char c : std::string_view("*Break*"))
    putCharacter(c);
  closeFilesQuietly();
  finishEnding(EndingKind::Break, "*Break*");
}

void setFileCloser(void (*closeAll)()) {
  state.closeFiles = closeAll;
}

void setTakenEventObserver(void (*observer)(const HostEvent& event)) {
  state.takenObserver = observer;
}

ScreenMode screenMode() {
  return state.mode;
}
int foregroundColour() {
  return state.colour;
}
int textRow() {
  return state.row;
}
int textColumn() {
  return state.column;
}
int textRows() {
  return rowsOfScreen();
}

void putCharacter(char c) {
  if (state.column > TEXT_COLUMNS) endLine();
  const int colour = state.mode == ScreenMode::Graphics ? state.colour : STARTUP_TEXT_COLOUR;
  paintGlyph(c, state.row, state.column, colour);
  ++state.column;
}

void endLine() {
  if (state.row >= lastScrollingRow()) {
    scrollUp();
    state.row = lastScrollingRow();
  } else {
    ++state.row;
  }
  state.column = 1;
}

void setTextCursor(int row, int column) {
  state.row = row;
  state.column = column;
}

void drawCellXor(int row, int column) {
  if (row < 1 || row > rowsOfScreen() || column < 1 || column > TEXT_COLUMNS) return;
  const int colour = state.mode == ScreenMode::Graphics ? state.colour : STARTUP_TEXT_COLOUR;
  const int left = GLYPH_WIDTH * (column - 1);
  const int top = GLYPH_HEIGHT * (row - 1);
  for (int y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      auto& pixel = state.pixels[static_cast<std::size_t>((top + y) * SCREEN_WIDTH + left + x)];
      pixel = static_cast<std::uint8_t>(pixel ^ colour);
    }
  }
  state.dirty = true;
}

std::string takeKey() {
  for (;;) {
    std::string key = pollKey();
    if (!key.empty()) return key;
  }
}

void markDirty() {
  state.dirty = true;
}
void beep() {
  state.host->beep();
}
const Framebuffer& framebuffer() {
  return state.pixels;
}
Framebuffer& mutableFramebuffer() {
  return state.pixels;
}

}  // namespace guyworld
