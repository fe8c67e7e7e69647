// Arbitrary bytes as a typed line for the answer rules, and as a stream of
// keys (editing keys among them) for promptLine at any place on the screen.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/prompt.h"
#include "display/screen.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"

namespace {

using namespace guyworld;

constexpr std::size_t LINE_LIMIT = 255;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The answer rules: what comes back always lies in the typed line, and the
// refusal agrees with what follows the answer.
void checkAnswerRules(std::string_view typed) {
  const TypedAnswer answer = takeAnswer(typed);
  const std::size_t start = typed.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    if (!answer.text.empty() || answer.refused) fail("a blank line gave an answer");
    return;
  }
  if (typed.find(answer.text) == std::string_view::npos) fail("the answer is not in the line");
  const std::string_view rest = typed.substr(start);
  if (rest.front() == '"') {
    if (answer.text.find('"') != std::string::npos) fail("a quoted answer holds a quote");
    const std::size_t close = rest.find('"', 1);
    const bool more = close != std::string_view::npos &&
                      rest.find_first_not_of(' ', close + 1) != std::string_view::npos;
    if (answer.refused != more) fail("a quoted answer refused wrongly");
  } else {
    if (answer.text.find(',') != std::string::npos) fail("an answer holds a comma");
    if (!answer.text.empty() && answer.text.back() == ' ') fail("an answer ends in a blank");
    if (answer.refused != (rest.find(',') != std::string_view::npos)) {
      fail("an answer refused wrongly");
    }
  }
}

const std::array<std::string, 12> EXTENDED = {
    keys::LEFT,      keys::RIGHT,      keys::HOME,     keys::END, keys::INSERT, keys::DELETE_KEY,
    keys::CTRL_LEFT, keys::CTRL_RIGHT, keys::CTRL_END, keys::UP,  keys::F1,     keys::extended(200),
};

std::string promptText;
int promptRow = 1;
int promptColumn = 1;
std::string answerGiven;
bool answered = false;

bool graphics = true;

void askOnce() {
  if (graphics) setGraphicsMode();
  locate(promptRow, promptColumn);
  answerGiven = promptLine(promptText);
  answered = true;
}

// The first two bytes place the prompt on one of the two screens, the third
// sets its length; every other byte is a key, the bytes from 0x80 on
// standing for extended keys.
void checkTyping(std::string_view bytes) {
  if (bytes.size() < 3) return;
  graphics = (static_cast<unsigned char>(bytes[0]) & 0x80) == 0;
  promptRow = 1 + static_cast<unsigned char>(bytes[0] & 0x7f) % (graphics ? 29 : 24);
  promptColumn = 1 + static_cast<unsigned char>(bytes[1]) % 80;
  promptText = std::string(static_cast<unsigned char>(bytes[2]) % 100, 'P');
  HeadlessHost host;
  for (const char c : bytes.substr(3)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      host.key(EXTENDED[byte % EXTENDED.size()]);
    } else {
      host.key(std::string(1, static_cast<char>(byte)));
    }
  }
  host.key(keys::ENTER).key("x");
  resetGame(host);
  answered = false;
  ProgramEnd ending = runProgram(askOnce);
  if (answered && answerGiven.size() > LINE_LIMIT) fail("an answer longer than the line");
  if (ending.kind == EndingKind::FatalError) fail(ending.message.c_str());
  if (textRow() < 1 || textRow() > textRows()) fail("the cursor left the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkAnswerRules(bytes);
  checkTyping(bytes);
  return 0;
}
