// The endings of the program: the plain end, the fatal error report and the
// break, and runProgram, which catches them.
#include <new>
#include <string>
#include <string_view>

#include "display/palette.h"
#include "display/screen.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

constexpr const char* REPORT_END = "Hit any key to return to system";
constexpr const char* BREAK_MESSAGE = "*Break*";

// Raised by a failure inside the report itself (a flush that fails while the
// files are closed), so the report is shown once, not inside itself.
struct NestedFailure {};

void closeFilesQuietly() {
  if (!screenState.closeFiles) return;
  try {
    screenState.closeFiles();
  } catch (const NestedFailure&) {
    // Already being reported: the files are closed all the same.
  }
}

// The close shared by the fatal error report and the break: "Hit any key to
// return to system" on the next line, a wait for a key press (a key still held
// from before the report does not count), then the display put back as the
// program found it.
[[noreturn]] void finishEnding(EndingKind kind, std::string_view message) {
  endLine();
  for (char c : std::string_view(REPORT_END))
    putCharacter(c);
  presentNow();
  screenState.host->pauseBriefly();
  screenState.keys.clear();
  for (bool taken = false; !taken;) {
    pumpHost(PumpPurpose::KeyRead);
    for (const HostEvent& event : screenState.events) {
      if (event.kind == HostEventKind::Key || event.kind == HostEventKind::Modifier ||
          event.kind == HostEventKind::Close) {
        if (!taken) noteTaken(event);
        taken = true;
      }
    }
    screenState.events.clear();
  }
  endLine();
  presentIfDirty();
  screenState.host->restore();
  throw ProgramEnd{kind, 0, std::string(message)};
}

[[noreturn]] void endNormally(bool gameOver) {
  if (!screenState.reporting && screenState.closeFiles) screenState.closeFiles();
  presentIfDirty();
  screenState.host->restore();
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

ProgramEnd runProgram(const std::function<void()>& body) {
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

void endProgram() {
  endNormally(false);
}

void endGameOver() {
  endNormally(true);
}

// In bright white on the graphics screen, so the report is never black on
// black after a Hole or Black picture.
void reportFatalError(std::string_view message) {
  if (screenState.reporting) throw NestedFailure{};
  screenState.reporting = true;
  if (screenState.mode == ScreenMode::Graphics) screenState.colour = BRIGHT_WHITE_COLOUR;
  endLine();
  writeLine(message);
  closeFilesQuietly();
  finishEnding(EndingKind::FatalError, message);
}

void breakProgram() {
  if (screenState.reporting) throw NestedFailure{};
  screenState.reporting = true;
  screenState.breakRequest = false;
  screenState.keys.clear();
  if (screenState.mode == ScreenMode::Graphics) screenState.colour = BRIGHT_WHITE_COLOUR;
  for (char c : std::string_view(BREAK_MESSAGE))
    putCharacter(c);
  closeFilesQuietly();
  finishEnding(EndingKind::Break, BREAK_MESSAGE);
}

void setFileCloser(void (*closeAll)()) {
  screenState.closeFiles = closeAll;
}

}  // namespace guyworld
