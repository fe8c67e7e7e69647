// A scripted host that can also change the World folder at a chosen key
// read, for faults that arise between two steps of a game; and the text form
// in which a game's outcome crosses from a child process to the test.
#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/screen.h"
#include "headless/headless_host.h"

namespace guyworld::testing {

class FaultHost : public HeadlessHost {
 public:
  // Runs `action` at the key read that takes the next step scripted after
  // this call: `.key("1").then(f).key("2")` runs f just before "2" is read.
  FaultHost& then(std::function<void()> action) {
    actions_.push_back({eventsLeft(), std::move(action)});
    return *this;
  }

  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    if (steps_ == NOT_STARTED) steps_ = eventsLeft();
    if (purpose == PumpPurpose::KeyRead) {
      const std::size_t taken = steps_ - eventsLeft();
      while (next_ < actions_.size() && actions_[next_].step <= taken)
        actions_[next_++].action();
    }
    HeadlessHost::pumpEvents(purpose, out);
  }

 private:
  static constexpr std::size_t NOT_STARTED = static_cast<std::size_t>(-1);
  struct Action {
    std::size_t step;
    std::function<void()> action;
  };
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  std::size_t steps_ = NOT_STARTED;
};

// How a game ended and what the screen showed then, as lines of text.
struct GameOutcome {
  std::string kind;
  int status = -1;
  std::string message;
  std::vector<std::string> rows;  // text rows 1 to 30, 80 columns each

  std::string row(int number) const {
    return number >= 1 && number <= static_cast<int>(rows.size())
               ? rows[static_cast<std::size_t>(number - 1)]
               : std::string();
  }
};

inline GameOutcome outcomeOf(const ProgramEnd& ending) {
  GameOutcome outcome{endingKindName(ending.kind), ending.status, ending.message, {}};
  for (int row = 1; row <= 30; ++row)
    outcome.rows.push_back(textAt(framebuffer(), row, 1, 80));
  return outcome;
}

inline std::string formatOutcome(const GameOutcome& outcome) {
  std::string text = "kind=" + outcome.kind + "\nstatus=" + std::to_string(outcome.status) +
                     "\nmessage=" + outcome.message + "\n";
  for (const std::string& row : outcome.rows)
    text += "row=" + row + "\n";
  return text;
}

// Lines the parser does not know, such as a sanitizer's, are skipped.
inline GameOutcome parseOutcome(const std::string& text) {
  GameOutcome outcome;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    auto take = [&](const char* field, std::string& into) {
      const std::string prefix = std::string(field) + "=";
      if (line.rfind(prefix, 0) != 0) return false;
      into = line.substr(prefix.size());
      return true;
    };
    std::string value;
    if (take("kind", outcome.kind) || take("message", outcome.message)) continue;
    if (take("status", value)) {
      outcome.status = std::stoi(value);
    } else if (take("row", value)) {
      outcome.rows.push_back(value);
    }
  }
  return outcome;
}

}  // namespace guyworld::testing
