// Plays whole games from random keys in a temporary folder and checks each
// ending, the screen of the report and every World file the editor wrote.
//
//   guyworld_soak [--games N] [--seed S] [--first G] [--worlds DIR] [--keep]
//                 [--no-phase-check] [--verbose]
//
// Game G of seed S is the same game on every run: a failure is replayed with
// --first G --games 1.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen.h"
#include "files_desktop/desktop_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "soak/soak_host.h"
#include "soak/soak_random.h"
#include "soak/soak_worlds.h"
#include "state/game_state.h"
#include "world/text_files.h"

namespace guyworld::soak {
namespace {

namespace fs = std::filesystem;

constexpr int LINE_BYTES = 5;
// Some games are played in a child process that is killed at a random break
// check: of the whole game, or of the editor's walk, where a kill meets the
// World file half written if it ever can.
constexpr double KILL_CHANCE = 0.08;
constexpr long KILL_WINDOW = 15000;
constexpr long WALK_KILL_WINDOW = 12000;
constexpr const char* HIT_ANY_KEY = "Hit any key to return to system";

// Every message that the game's fatal error report can give.
const std::set<std::string>& gameMessages() {
  static const std::set<std::string> messages = {
      "File not found",         "Path not found",
      "Bad file name",          "Bad file name or number",
      "Bad file mode",          "File already open",
      "Permission denied",      "Path/File access error",
      "Too many files",         "Disk full",
      "Input past end of file", "Overflow",
      "Illegal function call",  "Out of memory"};
  return messages;
}

struct Options {
  long games = 2000;
  std::uint64_t seed = 1;
  long first = 0;
  fs::path worlds = fs::path(GUYWORLD_SOURCE_DIR) / "worlds";
  bool keep = false;
  bool phaseCheck = true;
  bool verbose = false;
};

[[noreturn]] void usage(const char* problem) {
  std::fprintf(stderr,
               "%s\nusage: guyworld_soak [--games N] [--seed S] [--first G] [--worlds DIR] "
               "[--keep] [--no-phase-check] [--verbose]\n",
               problem);
  std::exit(2);
}

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value after " + flag).c_str());
      return argv[++i];
    };
    auto number = [&]() {
      const std::string text = value();
      char* end = nullptr;
      const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0') usage(("not a number: " + text).c_str());
      return parsed;
    };
    if (flag == "--games") {
      options.games = static_cast<long>(number());
    } else if (flag == "--seed") {
      options.seed = number();
    } else if (flag == "--first") {
      options.first = static_cast<long>(number());
    } else if (flag == "--worlds") {
      options.worlds = fs::absolute(value());
    } else if (flag == "--keep") {
      options.keep = true;
    } else if (flag == "--no-phase-check") {
      options.phaseCheck = false;
    } else if (flag == "--verbose") {
      options.verbose = true;
    } else {
      usage(("unknown flag " + flag).c_str());
    }
  }
  return options;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Empty on success, else why the file could not be written.
std::string writeFile(const fs::path& path, const std::string& bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (out) return {};
  return errno != 0 ? std::strerror(errno) : "write failed";
}

// The folder the games play in, removed at the end unless asked to keep it.
class SoakFolder {
 public:
  SoakFolder() {
    std::string pattern = (fs::temp_directory_path() / "guyworld-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) usage("cannot make a temporary folder");
    path_ = pattern;
    fs::current_path(path_);
    struct stat info {};
    if (::stat(".", &info) != 0) usage("cannot look at the temporary folder");
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  ~SoakFolder() {
    // A folder of that name that is not ours is left alone.
    const bool ours = lost().empty();
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    if (!keep_ && ours) fs::remove_all(path_, ignored);
  }
  SoakFolder(const SoakFolder&) = delete;
  SoakFolder& operator=(const SoakFolder&) = delete;
  void keep() { keep_ = true; }
  const fs::path& path() const { return path_; }

  // Empty while the games still play in the folder made for them. The folder
  // lies in the shared temporary folder, where another process may remove
  // it: then every open fails, the games end early and the checks that
  // follow would blame the game.
  std::string lost() const {
    struct stat here {};
    if (::stat(".", &here) != 0 || here.st_nlink == 0 || here.st_dev != device_ ||
        here.st_ino != inode_) {
      return "the soak's folder " + path_.string() + " was removed under it";
    }
    struct stat named {};
    if (::stat(path_.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_) {
      return "the soak's folder " + path_.string() + " was removed or replaced";
    }
    return {};
  }

 private:
  fs::path path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool keep_ = false;
};

// Puts this game's fixture files in place; the random ones are new each game.
// A file left in place by the last game is written again only when it is not
// what this game wants; one that is gone or of another size was touched by
// something other than the games.
std::map<std::string, std::string> prepareFixtures(const std::vector<FixtureWorld>& fixtures,
                                                   Rng& rng,
                                                   std::map<std::string, std::string>& onDisk,
                                                   std::vector<std::string>& problems) {
  std::map<std::string, std::string> wanted;
  for (const FixtureWorld& world : fixtures) {
    const std::string file = world.baseName + ".dat";
    std::string bytes = world.bytes;
    if (world.kind == WorldKind::Junk) bytes = junkBytes(rng);
    if (world.kind == WorldKind::Short) bytes = cutShortBytes(rng);
    if (world.kind == WorldKind::Missing) {
      std::error_code ignored;
      fs::remove(file, ignored);
      continue;
    }
    auto known = onDisk.find(file);
    if (known != onDisk.end()) {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(file, error);
      if (error || size != known->second.size()) {
        problems.push_back("the fixture \"" + file + "\" left by the last game is " +
                           (error ? "gone" : "of another size") + " before this game");
        onDisk.erase(known);
        known = onDisk.end();
      }
    }
    if (known == onDisk.end() || known->second != bytes) {
      if (std::string why = writeFile(file, bytes); !why.empty()) {
        problems.push_back("cannot write the fixture \"" + file + "\": " + why);
        onDisk.erase(file);
      } else {
        onDisk[file] = bytes;
      }
    }
    wanted[file] = std::move(bytes);
  }
  return wanted;
}

// The size and, for a file that is not whole lines, how it ends.
std::string describeBytes(const std::string& bytes) {
  std::string text = std::to_string(bytes.size()) + " bytes";
  if (bytes.size() % LINE_BYTES == 0) return text;
  text += ", ending in \"";
  for (char c : bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 8))) {
    text += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  }
  return text + "\"";
}

// One line " d \r\n" per finished cell, d a tile code.
bool holdsLines(const std::string& bytes, int lines) {
  if (bytes.size() != static_cast<std::size_t>(lines) * LINE_BYTES) return false;
  for (std::size_t at = 0; at < bytes.size(); at += LINE_BYTES) {
    if (bytes[at] != ' ' || bytes[at + 1] < '0' || bytes[at + 1] > '6' || bytes[at + 2] != ' ' ||
        bytes[at + 3] != '\r' || bytes[at + 4] != '\n') {
      return false;
    }
  }
  return true;
}

// What the editor's files must hold after a game, from its host.
struct FileExpectations {
  std::map<std::string, ExpectedFile> files;
  std::optional<std::string> possiblyEmptied;
  // The game ended with "Disk full": the disk of the soak's folder filled up
  // (by another process), and the write that met it may have put part of a
  // line on disk before the failure, as a full disk does.
  bool diskFull = false;
};

void checkFolder(const FileExpectations& host, const std::map<std::string, std::string>& fixtures,
                 std::map<std::string, std::string>& onDisk, std::vector<std::string>& problems) {
  std::set<std::string> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file()) {
      problems.push_back("\"" + name + "\" is not a regular file");
      continue;
    }
    seen.insert(name);
    const std::string bytes = readFile(entry.path());
    auto expected = host.files.find(name);
    auto fixture = fixtures.find(name);
    if (expected != host.files.end()) {
      const int lines = expected->second.lines;
      const auto whole = static_cast<std::size_t>(lines) * LINE_BYTES;
      const bool fits =
          holdsLines(bytes, lines) ||
          (expected->second.oneMoreAllowed && holdsLines(bytes, lines + 1)) ||
          (host.diskFull && bytes.size() > whole && bytes.size() < whole + LINE_BYTES &&
           holdsLines(bytes.substr(0, whole), lines));
      if (!fits) {
        problems.push_back("the editor's \"" + name + "\" holds " + describeBytes(bytes) +
                           ", not " + std::to_string(lines) + " well-formed lines");
      }
    } else if (host.possiblyEmptied == name && bytes.empty()) {
      // Opened by an editor run that ended before its first cell.
    } else if (fixture != fixtures.end()) {
      if (bytes != fixture->second) problems.push_back("\"" + name + "\" was changed");
    } else {
      problems.push_back("\"" + name + "\" was written, not by the editor");
    }
    if (fixture != fixtures.end() && bytes != fixture->second) onDisk.erase(name);
  }
  for (const auto& [name, expected] : host.files) {
    if (!seen.count(name)) problems.push_back("the editor's \"" + name + "\" is missing");
  }
  for (const std::string& name : seen) {
    if (!fixtures.count(name)) fs::remove(name);
  }
}

std::string screenRows(int first, int last) {
  std::string text;
  for (int row = first; row <= last; ++row)
    text += "  |" + textAt(framebuffer(), row, 1, 80) + "|\n";
  return text;
}

// The report ends with "Hit any key to return to system" in column 1; the
// message stands two rows above it, "*Break*" ends on the row above it (it is
// written where typing stopped and may run over the end of its row).
void checkReport(const ProgramEnd& ending, std::vector<std::string>& problems) {
  const Framebuffer& pixels = framebuffer();
  int hitRow = 0;
  for (int row = textRows(); row >= 1 && hitRow == 0; --row) {
    if (characterAt(pixels, row, 1) == 'H' && textAt(pixels, row, 1, 31) == HIT_ANY_KEY) {
      hitRow = row;
    }
  }
  if (hitRow == 0) {
    problems.push_back("the report's last line is not on the screen");
    return;
  }
  if (ending.kind == EndingKind::FatalError) {
    const int length = static_cast<int>(ending.message.size());
    if (hitRow < 3 || textAt(pixels, hitRow - 2, 1, length) != ending.message) {
      problems.push_back("the message \"" + ending.message + "\" is not above the report's end:\n" +
                         screenRows(std::max(1, hitRow - 2), hitRow));
    }
  } else if (hitRow < 2 ||
             (textAt(pixels, std::max(1, hitRow - 2), 1, 80) + textAt(pixels, hitRow - 1, 1, 80))
                     .find("*Break*") == std::string::npos) {
    problems.push_back("\"*Break*\" is not above the report's end; rows " +
                       std::to_string(hitRow - 2) + " to " + std::to_string(hitRow) + ":\n" +
                       screenRows(std::max(1, hitRow - 2), hitRow));
  }
}

std::vector<std::string> checkGame(const SoakHost& host, const ProgramEnd& ending) {
  std::vector<std::string> problems = host.problems();
  switch (ending.kind) {
    case EndingKind::EndProgram:
      if (!ending.message.empty()) problems.push_back("EndProgram with \"" + ending.message + "\"");
      break;
    case EndingKind::FatalError:
      if (!gameMessages().count(ending.message)) {
        problems.push_back("a message the game cannot give: \"" + ending.message + "\"");
      }
      checkReport(ending, problems);
      break;
    case EndingKind::Break:
      if (ending.message != "*Break*")
        problems.push_back("a break with \"" + ending.message + "\"");
      checkReport(ending, problems);
      break;
    case EndingKind::KeysExhausted:
      problems.push_back(std::string("ended by ") + endingKindName(ending.kind) + ": " +
                         ending.message);
      break;
  }
  if (ending.status != 0) problems.push_back("status " + std::to_string(ending.status));
  if (!host.restored()) problems.push_back("the screen was not put back");
  return problems;
}

// ---- Games killed at a random moment ------------------------------------------

std::string toHex(const std::string& text) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (const char character : text) {
    const auto c = static_cast<unsigned char>(character);
    hex += DIGITS[c >> 4];
    hex += DIGITS[c & 15];
  }
  return hex.empty() ? "-" : hex;
}

std::string fromHex(const std::string& hex) {
  std::string text;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return text;
}

// What a killed game's child tells the soak: the files' expectations and,
// for a game that ended before its kill, the problems its ending showed.
std::string describeChild(const SoakHost& host, const char* how,
                          const std::vector<std::string>& problems) {
  std::string text = std::string(how) + "\n";
  for (const auto& [name, expected] : host.expectedFiles()) {
    text += "file " + toHex(name) + " " + std::to_string(expected.lines) + " " +
            (expected.oneMoreAllowed ? "1" : "0") + "\n";
  }
  if (host.possiblyEmptied()) text += "emptied " + toHex(*host.possiblyEmptied()) + "\n";
  for (const std::string& problem : problems)
    text += "problem " + toHex(problem) + "\n";
  return text;
}

void writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

struct KilledGame {
  bool killed = false;
  bool duringWalk = false;
  std::string ending;  // "killed", or how the game ended before its kill
  FileExpectations expected;
  std::vector<std::string> problems;
};

// Plays the game in a child that is killed at break check `at`; a game that
// ends first is checked there as any other.
KilledGame playKilledGame(const SoakSetup& setup, std::uint64_t seed, long at, bool duringWalk) {
  KilledGame result;
  result.duringWalk = duringWalk;
  int ends[2];
  if (::pipe(ends) != 0) {
    result.problems.push_back("pipe failed");
    return result;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    result.problems.push_back("fork failed");
    return result;
  }
  if (child == 0) {
    ::close(ends[0]);
    SoakHost host(setup, seed);
    host.killAt(at, duringWalk, [&](const SoakHost& dying) {
      writeAll(ends[1], describeChild(dying, "killed", {}));
    });
    resetGame(host);
    const ProgramEnd ending = runProgram(&runGame);
    host.finishGame(ending);
    const std::string how =
        std::string("ended by ") + endingKindName(ending.kind) + " " + toHex(ending.message);
    writeAll(ends[1], describeChild(host, how.c_str(), checkGame(host, ending)));
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);

  std::istringstream lines(text);
  std::string how;
  std::getline(lines, how);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string word, name;
    fields >> word >> name;
    if (word == "file") {
      ExpectedFile expected;
      int more = 0;
      fields >> expected.lines >> more;
      expected.oneMoreAllowed = more != 0;
      result.expected.files[fromHex(name)] = expected;
    } else if (word == "emptied") {
      result.expected.possiblyEmptied = fromHex(name);
    } else if (word == "problem") {
      result.problems.push_back(fromHex(name));
    }
  }
  result.killed = how == "killed";
  result.ending = how;
  if (how.rfind("ended by ", 0) == 0) {
    const std::size_t blank = how.rfind(' ');
    const std::string message = fromHex(how.substr(blank + 1));
    result.ending = how.substr(0, blank) + " \"" + message + "\"";
    result.expected.diskFull =
        how.substr(0, blank) == "ended by FatalError" && message == "Disk full";
    how = "ended";
  }
  const bool killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (result.killed != killedBySignal ||
      (!result.killed && (how != "ended" || !WIFEXITED(status) || WEXITSTATUS(status) != 0))) {
    result.problems.push_back("the child of a killed game ended with status " +
                              std::to_string(status) + " after \"" + how + "\"");
  }
  return result;
}

struct Totals {
  std::array<long, MILESTONE_COUNT> milestones{};
  std::array<long, PHASE_COUNT> keysByPhase{};
  std::map<std::string, long> endings;
  std::map<std::string, long> messages;
  long keys = 0;
  long mostKeys = 0;  // in one game, against the budget
  std::int64_t mostClockReadings = 0;
  long games = 0;
  long failedGames = 0;
  long killed = 0;
  long killedDuringWalk = 0;
};

void printTable(const Totals& totals, const Options& options, double seconds,
                const std::string& note) {
  std::printf("\nguyworld soak: %ld games (seed %llu, games %ld to %ld), %ld keys, %.1f s\n",
              totals.games, static_cast<unsigned long long>(options.seed), options.first,
              options.first + totals.games - 1, totals.keys, seconds);
  std::printf("most keys in one game: %ld of %d; most clock readings: %lld of %lld\n",
              totals.mostKeys, GameLimits{}.keyBudget,
              static_cast<long long>(totals.mostClockReadings),
              static_cast<long long>(GameLimits{}.stepBudget));
  if (!note.empty()) std::printf("note: %s\n", note.c_str());
  std::printf("killed at a random moment: %ld games, %ld of them during the editor's walk\n",
              totals.killed, totals.killedDuringWalk);
  std::printf("\n%-36s %8s\n", "reached", "games");
  for (int i = 0; i < MILESTONE_COUNT; ++i) {
    std::printf("%-36s %8ld\n", milestoneName(static_cast<Milestone>(i)),
                totals.milestones[static_cast<std::size_t>(i)]);
  }
  std::printf("\n%-36s %8s\n", "key reads in", "keys");
  for (int i = 0; i < PHASE_COUNT; ++i) {
    std::printf("%-36s %8ld\n", phaseName(static_cast<Phase>(i)),
                totals.keysByPhase[static_cast<std::size_t>(i)]);
  }
  std::printf("\n%-36s %8s\n", "ending", "games");
  for (const auto& [kind, count] : totals.endings)
    std::printf("%-36s %8ld\n", kind.c_str(), count);
  for (const auto& [message, count] : totals.messages) {
    std::printf("  %-34s %8ld\n", message.c_str(), count);
  }
}

int runSoak(const Options& options) {
  SoakFolder folder;
  // The soak plays in its folder as the game plays in the one it starts in.
  useGameFiles(currentFolderFiles());
  if (options.keep) folder.keep();
  std::string note;
  const std::vector<FixtureWorld> fixtures = fixtureWorlds(options.worlds, note);
  const bool haveDefaults = std::any_of(fixtures.begin(), fixtures.end(), [](const auto& world) {
    return world.kind == WorldKind::Default;
  });
  const SoakSetup setup(fixtures, GameLimits{});
  std::map<std::string, std::string> onDisk;
  Totals totals;
  bool folderLost = false;
  const auto started = std::chrono::steady_clock::now();

  for (long game = options.first; game < options.first + options.games; ++game) {
    const std::uint64_t seed = gameSeed(options.seed, static_cast<std::uint64_t>(game));
    Rng fileRng(seed ^ 0xF11E5ull);
    std::vector<std::string> fixtureProblems;
    const auto wanted = prepareFixtures(fixtures, fileRng, onDisk, fixtureProblems);

    Rng killRng(seed ^ 0x4B111ull);
    if (killRng.chance(KILL_CHANCE)) {
      const bool duringWalk = killRng.chance(0.5);
      const long at = killRng.between(1, duringWalk ? WALK_KILL_WINDOW : KILL_WINDOW);
      KilledGame killed = playKilledGame(setup, seed, at, duringWalk);
      std::vector<std::string> problems = fixtureProblems;
      problems.insert(problems.end(), killed.problems.begin(), killed.problems.end());
      const std::string lost = folder.lost();
      if (lost.empty()) {
        // Whole lines only, and exactly the cells finished before the kill.
        checkFolder(killed.expected, wanted, onDisk, problems);
      } else {
        problems.push_back(lost + " during this game (by another process?); the soak stops");
      }
      ++totals.games;
      if (killed.killed) {
        ++totals.killed;
        if (killed.duringWalk) ++totals.killedDuringWalk;
      }
      if (options.verbose) {
        std::printf("game %ld: %s at break check %ld%s\n", game,
                    killed.killed ? "killed" : "ended before its kill", at,
                    duringWalk ? " of the walk" : "");
      }
      if (!problems.empty()) {
        ++totals.failedGames;
        for (const std::string& problem : problems) {
          std::printf(
              "FAIL game %ld, to be killed at break check %ld%s, %s (replay: --seed %llu "
              "--first %ld --games 1 --no-phase-check): %s\n",
              game, at, duringWalk ? " of the walk" : "", killed.ending.c_str(),
              static_cast<unsigned long long>(options.seed), game, problem.c_str());
        }
        std::fflush(stdout);
      }
      if (!lost.empty()) {
        folderLost = true;
        break;
      }
      continue;
    }

    SoakHost host(setup, seed);
    resetGame(host);
    const ProgramEnd ending = runProgram(&runGame);
    host.finishGame(ending);

    std::vector<std::string> problems = fixtureProblems;
    const std::string lost = folder.lost();
    if (lost.empty()) {
      const std::vector<std::string> gameProblems = checkGame(host, ending);
      problems.insert(problems.end(), gameProblems.begin(), gameProblems.end());
      checkFolder({host.expectedFiles(), host.possiblyEmptied(),
                   ending.kind == EndingKind::FatalError && ending.message == "Disk full"},
                  wanted, onDisk, problems);
    } else {
      // What the game met then says nothing of the game.
      problems.push_back(lost + " during this game (by another process?); the soak stops");
    }

    ++totals.games;
    totals.keys += host.keysGiven();
    totals.mostKeys = std::max<long>(totals.mostKeys, host.keysGiven());
    totals.mostClockReadings = std::max(totals.mostClockReadings, host.clockReadings());
    for (int i = 0; i < MILESTONE_COUNT; ++i) {
      if (host.reached(static_cast<Milestone>(i))) ++totals.milestones[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < PHASE_COUNT; ++i) {
      totals.keysByPhase[static_cast<std::size_t>(i)] +=
          host.keysByPhase()[static_cast<std::size_t>(i)];
    }
    ++totals.endings[endingKindName(ending.kind)];
    if (ending.kind == EndingKind::FatalError) ++totals.messages[ending.message];
    if (options.verbose) {
      std::printf("game %ld: %s %s, %d keys\n", game, endingKindName(ending.kind),
                  ending.message.c_str(), host.keysGiven());
    }
    if (!problems.empty()) {
      ++totals.failedGames;
      for (const std::string& problem : problems) {
        std::printf(
            "FAIL game %ld (replay: --seed %llu --first %ld --games 1 --no-phase-check): %s\n",
            game, static_cast<unsigned long long>(options.seed), game, problem.c_str());
      }
      std::printf("  game %ld ended by %s%s%s%s after %d keys and %lld clock readings\n", game,
                  endingKindName(ending.kind), ending.message.empty() ? "" : " \"",
                  ending.message.c_str(), ending.message.empty() ? "" : "\"", host.keysGiven(),
                  static_cast<long long>(host.clockReadings()));
      std::fflush(stdout);
    }
    if (!lost.empty()) {
      folderLost = true;
      break;
    }
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  printTable(totals, options, seconds, note);

  bool ok = totals.failedGames == 0;
  if (!ok) std::printf("\n%ld games failed\n", totals.failedGames);
  if (folderLost) {
    std::printf("stopped after game %ld of %ld: the folder was removed from outside\n",
                options.first + totals.games - 1, options.first + options.games - 1);
  } else if (options.phaseCheck) {
    if (totals.killedDuringWalk == 0) {
      std::printf("never reached: a kill during the editor's walk\n");
      ok = false;
    }
    for (int i = 0; i < MILESTONE_COUNT; ++i) {
      const auto milestone = static_cast<Milestone>(i);
      if (milestone == Milestone::LoadOther) continue;  // only a stray file could give it
      if (needsDefaultWorlds(milestone) && !haveDefaults) continue;
      if (totals.milestones[static_cast<std::size_t>(i)] == 0) {
        std::printf("never reached: %s\n", milestoneName(milestone));
        ok = false;
      }
    }
  }
  if (!ok && !folderLost) {
    folder.keep();
    std::printf("the folder is kept: %s\n", folder.path().c_str());
  }
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace guyworld::soak

int main(int argc, char** argv) {
  return guyworld::soak::runSoak(guyworld::soak::parseOptions(argc, argv));
}
