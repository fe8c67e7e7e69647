// Forked children for tests whose limits, descriptors or hangs must not reach
// the test process, and the pipe plumbing they talk through.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace guyworld::testing {

// Writes all of `text`, or as much as the descriptor takes before an error.
void writeAll(int fd, const std::string& text);

// Reads the descriptor to its end.
std::string readAll(int fd);

// Runs `body` in a forked child and returns the text it returned. A child
// that dies fails the test; with a watchdog, so does one that hangs longer.
std::string inChild(const std::function<std::string()>& body, unsigned watchdogSeconds = 0);

// Runs a program (arguments[0] is its path) and returns its exit status
// (128 + the signal for one killed) and its standard output; -1 when no
// pipe could be made.
struct ProgramRun {
  int exitStatus = -1;
  std::string output;
};
ProgramRun runProgramCaptured(std::vector<std::string> arguments);

// The number of a line "name=value" of a child's text, or -1.
long childField(const std::string& text, const std::string& name);

}  // namespace guyworld::testing
