// The Screen: the game's one door to display and keyboard. Plain procedures
// over one screen state, written once above the Host layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "display/host.h"
#include "display/keys.h"

namespace guyworld {

// The text grid: 80 columns on either screen.
inline constexpr int TEXT_COLUMNS = 80;

enum class ScreenMode { StartupText, Graphics };

// How a program run ended; carried by ProgramEnd.
enum class EndingKind { EndProgram, FatalError, Break, KeysExhausted };

// Thrown by every ending of the program and caught by runProgram, so that one
// process (or one test) can run many games and nothing unwinds half-way.
struct ProgramEnd {
  EndingKind kind = EndingKind::EndProgram;
  int status = 0;
  std::string message;  // the fatal error's message, if any
  // Set by the winning and the losing end, after their message and key: the
  // game was played out (a front end that offers another game tells this
  // apart from Escape and the other ways to end the program).
  bool gameOver = false;
};

// The ending's name, for reports of tests and tools.
const char* endingKindName(EndingKind kind);

// Attaches the host and puts the screen into its start-up state. The game's
// one reset (resetGame) calls it; nothing else needs to.
void resetScreen(Host* host);

// Runs a program body to its ending and returns how it ended. Maps
// std::bad_alloc to the fatal error "Out of memory".
ProgramEnd runProgram(const std::function<void()>& body);

// Screen and text
void setGraphicsMode();
void clearScreen();
void setColor(double colour);
void locate(double row, double column);
void printLine(std::string_view text);

// Keyboard: key strings as in display/keys.h, empty for none.
std::string pollKey();
void waitKey();
void checkBreak();
// The break check for a caller about to wait on its own (a file not ready
// yet): the clock is read at once, where checkBreak may count on the calls
// since its last reading being quick.
void checkBreakBeforeWait();

// Ending
[[noreturn]] void endProgram();
// endProgram after the winning or the losing message.
[[noreturn]] void endGameOver();
[[noreturn]] void reportFatalError(std::string_view message);

// Registered by the text-file services so that every ending closes the files
// without the Screen depending on them.
void setFileCloser(void (*closeAll)());

// Told every event that the game takes, in the order taken: a key that a key
// read returns or that ends a wait, a break, pause or close request when it
// is acted on, the key that ends a pause or a report. Typed-ahead keys that a
// report drops are never taken. Cleared by resetScreen.
void setTakenEventObserver(std::function<void(const HostEvent&)> observer);

// What the Screen shows, for the tests, tools and the soak that read it back.
ScreenMode screenMode();
int foregroundColour();
int textRow();
int textColumn();
int textRows();  // 30 on the graphics screen, 25 on the start-up text screen
const Framebuffer& framebuffer();

}  // namespace guyworld
