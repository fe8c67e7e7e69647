// The Screen: the game's one door to display and keyboard. Plain procedures
// over one screen state, written once above the Host layer.
#pragma once

#include <string>
#include <string_view>

#include "display/host.h"

namespace guyworld {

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

// Attaches the host and puts the screen into its start-up state.
void resetScreen(Host* host);

// Runs a program body to its ending and returns how it ended. Maps
// std::bad_alloc to the fatal error "Out of memory".
ProgramEnd runProgram(void (*body)());

// Screen and text
void setGraphicsMode();
void clearScreen();
void setColor(double colour);
void locate(double row, double column);
void printLine(std::string_view text);

// Keyboard. Key strings: one character for an ordinary key, character 0 and
// the scan code for an extended key, empty for none.
inline const std::string ESCAPE_KEY(1, '\x1b');
std::string pollKey();
void waitKey();
void checkBreak();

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
void setTakenEventObserver(void (*observer)(const HostEvent& event));

// Helpers for the other display services (line input, drawing).
ScreenMode screenMode();
int foregroundColour();
int textRow();
int textColumn();
int textRows();             // 30 on the graphics screen, 25 on the start-up text screen
void putCharacter(char c);  // one character at the cursor, wrapping after column 80
void endLine();
void drawCellXor(int row, int column);    // the typing marker
void setTextCursor(int row, int column);  // for line input: moves without the break check
std::string takeKey();                    // for line input: the next key, waiting for it
void markDirty();
void beep();
const Framebuffer& framebuffer();
Framebuffer& mutableFramebuffer();
[[noreturn]] void breakProgram();

}  // namespace guyworld
