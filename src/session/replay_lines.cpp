/*
 * Reads and writes the lines that only a replay has: its starting Worlds and its expected end.
 * Reading keeps its place in the Recording itself, as layout lines go to the last World in the
 * list, so their order matters. The writers give the forms that the readers take, bars and digest
 * prefix included.
 */
#include "session/replay_lines.h"

#include <charconv>

namespace guyworld {
namespace {

constexpr std::string_view DIGEST_PREFIX = "sha256:";
constexpr std::size_t DIGEST_LENGTH = 64;
constexpr std::size_t LAYOUT_LINES = 40;
constexpr char BAR = '|';

// The first word of a line and the rest after one blank.
std::pair<std::string_view, std::string_view> splitWord(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

bool readNumber(std::string_view text, int& value) {
  // from_chars takes no leading blank or plus sign and fails on overflow. end must also reach the
  // end of the text, so "12x" is refused although value is 12 by then.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// "sha256:HEX" to HEX; empty for anything else.
std::string digestOf(std::string_view text) {
  // A valid result has 64 characters, so empty text can stand for failure.
  if (text.substr(0, DIGEST_PREFIX.size()) != DIGEST_PREFIX) return {};
  const std::string_view hex = text.substr(DIGEST_PREFIX.size());
  if (hex.size() != DIGEST_LENGTH) return {};
  for (char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  }
  return std::string(hex);
}

// The text between the first and the last bar, which keeps trailing blanks
// visible; false without two bars.
bool barred(std::string_view text, std::string& inside) {
  // The length comes first, as a single bar is both front and back and size() - 2 would wrap
  // round. "||" gives empty text, and bars further in are kept: "|a|b|" gives "a|b".
  if (text.size() < 2 || text.front() != BAR || text.back() != BAR) return false;
  inside = std::string(text.substr(1, text.size() - 2));
  return true;
}

// A replay's Worlds and the files it expects live in its own folder: a name
// with a folder part, or one that is the folder itself, would reach out of it.
bool inOwnFolder(std::string_view name) {
  // The length 2 is needed: without it the view would end before the NUL and only the slash would
  // be searched for.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string outsideFault() {
  return "a name that is not that of a file in the replay's own folder";
}

// On false, error is set only where there is a particular reason. parseReplayLine clears it before
// the call and fills in a general message if it is still empty.
bool parseExpectation(std::string_view rest, ExpectedEnd& expected, std::string& error) {
  const auto [what, value] = splitWord(rest);
  if (what == "ending" && !value.empty()) {
    expected.ending = std::string(value);
    return true;
  }
  if (what == "status") return readNumber(value, expected.status);
  if (what == "row") {
    const auto [number, text] = splitWord(value);
    int row = 0;
    std::string inside;
    // Rows count from 1. "3 |ab  |" gives row 3 and "ab  ", with its trailing blanks.
    if (!readNumber(number, row) || row < 1 || !barred(text, inside)) return false;
    expected.rows.emplace_back(row, inside);
    return true;
  }
  if (what == "pixels") {
    expected.pixels = digestOf(value);
    return !expected.pixels.empty();
  }
  if (what == "file") {
    // expect file sha256:DIGEST NAME: the name last, as it may hold blanks.
    const auto [digest, name] = splitWord(value);
    std::string hex = digestOf(digest);
    if (hex.empty() || name.empty()) return false;
    if (!inOwnFolder(name)) {
      error = outsideFault();
      return false;
    }
    expected.files.emplace_back(std::string(name), std::move(hex));
    return true;
  }
  return false;
}

}  // namespace

ReplayLine parseReplayLine(std::string_view line, Recording& recording, std::string& error) {
  // front() needs at least one character; parseRecording skips empty lines before it calls.
  if (line.front() == BAR) {
    std::string inside;
    // A layout line needs an open layout: a shipped World takes none, and a 41st line is one too
    // many.
    if (recording.worlds.empty() || !recording.worlds.back().shipped.empty() ||
        recording.worlds.back().layout.size() == LAYOUT_LINES) {
      error = "a layout line without its layout line before it";
      return ReplayLine::Faulty;
    }
    if (!barred(line, inside)) {
      error = "a layout line ends in a bar";
      return ReplayLine::Faulty;
    }
    recording.worlds.back().layout.push_back(std::move(inside));
    return ReplayLine::Taken;
  }
  const auto [word, rest] = splitWord(line);
  if ((word == "layout" || word == "shipped") && !rest.empty()) {
    if (!inOwnFolder(rest)) {
      error = outsideFault();
      return ReplayLine::Faulty;
    }
    // The Worlds before must be complete, so a layout of 39 lines is reported at the line that
    // starts the next World.
    if (const std::string fault = replayLinesFault(recording); !fault.empty()) {
      error = fault;
      return ReplayLine::Faulty;
    }
    ReplayWorld world;
    world.name = std::string(rest);
    if (word == "shipped") world.shipped = world.name;
    recording.worlds.push_back(std::move(world));
    return ReplayLine::Taken;
  }
  if (word != "expect") return ReplayLine::NotOne;
  // Set by the first expect line of whichever sort, before its contents are checked.
  recording.expectsEnd = true;
  error.clear();
  if (parseExpectation(rest, recording.expected, error)) return ReplayLine::Taken;
  if (error.empty()) error = "not an expectation of a replay";
  return ReplayLine::Faulty;
}

// An empty shipped marks a World given by its layout; only those need the 40 lines.
std::string replayLinesFault(const Recording& recording) {
  for (const ReplayWorld& world : recording.worlds) {
    if (world.shipped.empty() && world.layout.size() != LAYOUT_LINES) {
      return "the layout of " + shownInput(world.name) + " has " +
             std::to_string(world.layout.size()) + " lines, not 40";
    }
  }
  return {};
}

std::string replayWorldLines(const ReplayWorld& world) {
  // One name is enough, as the reader gives name and shipped the same value.
  if (!world.shipped.empty()) return "shipped " + world.shipped + "\n";
  std::string text = "layout " + world.name + "\n";
  for (const std::string& line : world.layout)
    text += BAR + line + BAR + "\n";
  return text;
}

std::string expectedEndLines(const ExpectedEnd& expected) {
  std::string text = "expect ending " + expected.ending + "\n";
  text += "expect status " + std::to_string(expected.status) + "\n";
  for (const auto& [row, inside] : expected.rows)
    text += "expect row " + std::to_string(row) + " " + BAR + inside + BAR + "\n";
  text += "expect pixels " + std::string(DIGEST_PREFIX) + expected.pixels + "\n";
  for (const auto& [name, digest] : expected.files)
    text += "expect file " + std::string(DIGEST_PREFIX) + digest + " " + name + "\n";
  return text;
}

}  // namespace guyworld
