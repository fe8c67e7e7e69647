// The solver, the generator and the World codes for the page, run in a Web
// Worker so that the game stays at the player's keys while they work. Each
// call takes World files in the worker's own memory file system and answers
// with a line of JSON for the page.
#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "solve/recording.h"
#include "solver/report.h"
#include "solver/search.h"
#include "world/text_files.h"
#include "world/world_code.h"
#include "world/world_file.h"
#include "world/world_reading.h"
#include "worldgen/generate.h"
#include "worldgen/grades.h"

namespace {

using namespace guyworld;

std::string answer;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      out += c;
    }
  }
  return out + "\"";
}

const char* failed(const std::string& message) {
  answer = "{\"ok\":false,\"error\":" + quoted(message) + "}";
  return answer.c_str();
}

// The worker's folder, in which the page puts the Worlds it asks about; the
// Worlds are read from it as the game reads them.
Files& workerFiles() {
  useGameFiles(currentFolderFiles());
  return currentFolderFiles();
}

// Written whole through the door; false when it could not be.
bool writeWorld(const char* path, const World& world) {
  return writeWholeFile(workerFiles(), path, worldFileBytes(world)) == FileFault::None;
}

const char* verdictWord(solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Winnable:
      return "winnable";
    case solver::Verdict::NotWinnable:
      return "not winnable";
    case solver::Verdict::NoGuy:
      return "no Guy";
    default:
      return "gave up";
  }
}

// The solution's fields, and the recording of it from the World prompt
// that the page plays back, for a World at `path` in the current folder.
std::string solutionFields(const std::string& path, const solver::Solution& solution,
                           const solver::SearchLimits& limits) {
  std::string fields = "\"verdict\":" + quoted(verdictWord(solution.verdict)) +
                       ",\"moves\":" + std::to_string(solution.moves.size()) +
                       ",\"pushes\":" + std::to_string(solution.pushes) +
                       ",\"solution\":" + quoted(movesText(solution.moves)) +
                       ",\"text\":" + quoted(solver::solutionText(solution, limits));
  if (solution.verdict == solver::Verdict::Winnable) {
    std::string error;
    const std::string recording = "/work/solution.txt";
    if (solver::writeSolutionRecording(path, solution.moves, recording, error)) {
      fields += ",\"recording\":\"" + recording + "\"";
    } else {
      fields += ",\"recordingError\":" + quoted(error);
    }
  }
  return fields;
}

}  // namespace

extern "C" {

// The verdict on the World file at `path`, searched within `budgetMiB`.
EMSCRIPTEN_KEEPALIVE const char* gwSolve(const char* path, int budgetMiB) {
  workerFiles();
  std::string error;
  const std::optional<WorldReading> reading = readWorldFile(path, &error);
  if (!reading) return failed(error);
  const solver::SearchLimits limits{static_cast<std::size_t>(budgetMiB) << 20};
  const solver::Solution solution = solver::solve(reading->world, limits);
  answer = "{\"ok\":true," + solutionFields(path, solution, limits) + "}";
  return answer.c_str();
}

// A new World of `grade` from the seed (decimal), written to `path`.
EMSCRIPTEN_KEEPALIVE const char* gwGenerate(const char* seedText, int grade, const char* path) {
  std::uint64_t seed = 0;
  const std::string text(seedText);
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (problem != std::errc() || end != text.data() + text.size()) return failed("a bad seed");
  if (grade < worldgen::FIRST_GRADE || grade > worldgen::LAST_GRADE) return failed("a bad grade");
  const std::optional<worldgen::GeneratedWorld> world = worldgen::generateWorld(seed, grade);
  if (!world) return failed("no World of this grade came from this seed");
  if (!writeWorld(path, world->board)) return failed("the World could not be written");
  answer = "{\"ok\":true,\"effort\":" + std::to_string(world->effort) +
           ",\"deadEndPermille\":" + std::to_string(worldgen::deadEndPermille(world->proof)) + "," +
           solutionFields(path, world->proof.solution, {}) + "}";
  return answer.c_str();
}

// The code of the World file at `path`.
EMSCRIPTEN_KEEPALIVE const char* gwCode(const char* path) {
  workerFiles();
  std::string error;
  const std::optional<WorldReading> reading = readWorldFile(path, &error);
  if (!reading) return failed(error);
  const std::optional<WorldCells> cells = cellsOfReading(*reading, &error);
  if (!cells) return failed("This World has no code: " + error + ".");
  answer = "{\"ok\":true,\"code\":" + quoted(worldCode(*cells)) + "}";
  return answer.c_str();
}

// The World of a code, written to `path`; nothing is written for a bad code.
EMSCRIPTEN_KEEPALIVE const char* gwFromCode(const char* code, const char* path) {
  std::string error;
  const std::optional<WorldCells> cells = worldFromCode(code, &error);
  if (!cells) return failed(error);
  if (!writeWorld(path, worldOf(*cells))) return failed("the World could not be written");
  answer = "{\"ok\":true}";
  return answer.c_str();
}

// The facts of World files that the page's names follow.
EMSCRIPTEN_KEEPALIVE int gwNameLimit() {
  return static_cast<int>(WORLD_NAME_LIMIT);
}

}  // extern "C"
