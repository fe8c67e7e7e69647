// Whole games that meet a fault of the file system or of a World file. Each
// ends through the fatal error report: its message where the text cursor
// stood, "Hit any key to return to system" two rows below, status 0, and the
// files hold what was written before the fault. Which failure gives which
// message is for the text files' own tests; here each phase whose report
// stands in its own place (the editor's open and its writing, the loader, the
// Guy locator) is played as a whole game.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "display/screen.h"
#include "faults/expect_report.h"
#include "faults/fault_host.h"
#include "support/child_process.h"
#include "support/game_harness.h"
#include "support/world_bytes.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;
using testing::childField;
using testing::expectReport;
using testing::FaultHost;
using testing::GameHarness;
using testing::GameOutcome;
using testing::inChild;
using testing::readAll;
using testing::TempFolder;
using testing::WorldLayout;

// The row of the message follows from where the text cursor stood.
constexpr int EDITOR_OPEN_ROW = 6;   // after the erase of rows 3 and 4
constexpr int EDITOR_WRITE_ROW = 5;  // after "Give the number of the thing" on row 3
constexpr int LOADER_ROW = 3;        // after the waiting message on row 1
constexpr int LOCATOR_ROW = 14;      // after Calibration's blanks on row 12

// A corridor in row 10: the Guy at column 5, an Ending to his right.
WorldLayout winnableWorld() {
  return WorldLayout(Wall).set(5, 10, Guy).set(6, 10, Ending);
}

// World 0, the name, then every cell Wall by the rest fill; a key for the report.
void scriptEditor(HeadlessHost& host, const std::string& name) {
  host.key("0").type(name).key(keys::ENTER).type("81").key("x");
}

// World 1, the name; the four directions (the first also serves the report).
void scriptLoader(HeadlessHost& host, const std::string& name) {
  host.key("1").type(name).key(keys::ENTER);
  host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
}

// The loader's script, `change` run when Calibration asks for its first key:
// the loader has closed the World file, the Guy locator has yet to open it.
void scriptChangeBeforeLocator(FaultHost& host, const std::string& name,
                               std::function<void()> change) {
  host.key("1").type(name).key(keys::ENTER);
  host.then(std::move(change));
  host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT).key("x");
}

// A game on a fault host; the harness gives it a fresh game state.
struct FaultGame {
  FaultHost host;
  GameHarness harness{host};
  GameOutcome play() { return testing::outcomeOf(harness.runGame()); }
};

// ---- Running a game as an unprivileged user ---------------------------------

#ifdef GUYWORLD_FAULT_GAME

struct HelperRun {
  std::string skip;  // why it could not run
  int exitStatus = -1;
  std::string output;
};

std::string findSetpriv() {
  for (const char* path : {"/usr/bin/setpriv", "/bin/setpriv", "/usr/sbin/setpriv"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return {};
}

// Every folder above `path` must let others pass; returns the first that does
// not (a root folder made by mktemp -d, mode 0700, is one), or nothing.
fs::path closedToOthers(const fs::path& path) {
  for (fs::path at = path.parent_path(); !at.empty(); at = at.parent_path()) {
    struct stat info {};
    if (::stat(at.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH)) return at;
    if (at == at.root_path()) break;
  }
  return {};
}

// The helper game, copied where any user can run it.
class HelperCopy {
 public:
  HelperCopy() {
    std::string pattern = (fs::temp_directory_path() / "guyworld-helper-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    fs::permissions(folder_, fs::perms(0755));
    std::error_code error;
    fs::copy_file(GUYWORLD_FAULT_GAME, folder_ / "guyworld_fault_game", error);
    if (!error) path_ = folder_ / "guyworld_fault_game";
  }
  ~HelperCopy() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  HelperCopy(const HelperCopy&) = delete;
  HelperCopy& operator=(const HelperCopy&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path folder_;
  fs::path path_;
};

// Root passes every permission check, so as root the game runs as nobody.
HelperRun runAsUnprivileged(const fs::path& folder, const std::vector<std::string>& steps) {
  HelperRun run;
  static HelperCopy helper;
  if (helper.path().empty()) {
    run.skip = "cannot copy the helper game";
    return run;
  }
  std::vector<std::string> arguments;
  if (::geteuid() == 0) {
    const std::string setpriv = findSetpriv();
    const group* nogroup = ::getgrnam("nogroup");
    if (!nogroup) nogroup = ::getgrnam("nobody");
    if (setpriv.empty() || !::getpwnam("nobody") || !nogroup) {
      run.skip = "no setpriv, or no user nobody with a group nogroup or nobody";
      return run;
    }
    if (const fs::path closed = closedToOthers(folder); !closed.empty()) {
      run.skip = "the temporary folder is not reachable by nobody: " + closed.string() +
                 " is closed to others";
      return run;
    }
    arguments = {setpriv, "--reuid=nobody", std::string("--regid=") + nogroup->gr_name,
                 "--clear-groups"};
  }
  arguments.push_back(helper.path().string());
  arguments.push_back(folder.string());
  arguments.insert(arguments.end(), steps.begin(), steps.end());

  const testing::ProgramRun program = testing::runProgramCaptured(arguments);
  if (program.exitStatus < 0) {
    run.skip = "pipe failed";
    return run;
  }
  run.exitStatus = program.exitStatus;
  run.output = program.output;
  return run;
}

TEST(Faults, PermissionsRefusedToAnUnprivilegedPlayerArePermissionDenied) {
  struct Case {
    const char* name;
    fs::perms folderMode;
    std::function<void(const TempFolder&)> setUp;
    std::vector<std::string> steps;
    int row;
    std::function<void(const TempFolder&)> kept;
  };
  const std::string world = winnableWorld().bytes();
  const std::vector<std::string> calibration = {"Up", "Down", "Left", "Right", "x"};
  auto loaderSteps = [&](const std::string& name, std::vector<std::string> middle) {
    std::vector<std::string> steps = {"1", "text=" + name, "Enter"};
    steps.insert(steps.end(), middle.begin(), middle.end());
    steps.insert(steps.end(), calibration.begin(), calibration.end());
    return steps;
  };
  const std::vector<Case> cases = {
      {"a new World in a read-only folder",
       fs::perms(0555),
       [](const TempFolder&) {},
       {"0", "text=ro", "Enter", "8", "1", "x"},
       EDITOR_OPEN_ROW,
       [](const TempFolder& folder) { EXPECT_FALSE(fs::exists(folder.path() / "ro.dat")); }},
      {"an unreadable World file", fs::perms(0555),
       [&](const TempFolder& folder) {
         folder.write("secret.dat", world);
         fs::permissions(folder.path() / "secret.dat", fs::perms(0));
       },
       loaderSteps("secret", {}), LOADER_ROW,
       [&](const TempFolder& folder) { EXPECT_EQ(folder.read("secret.dat"), world); }},
      {"a World file made unreadable before the Guy locator", fs::perms(0555),
       [&](const TempFolder& folder) {
         folder.write("mine.dat", world);
         // The player's own file, so the player may take the permission away.
         if (::geteuid() == 0) {
           const passwd* nobody = ::getpwnam("nobody");
           ASSERT_NE(nobody, nullptr);
           EXPECT_EQ(::chown((folder.path() / "mine.dat").c_str(), nobody->pw_uid, nobody->pw_gid),
                     0);
         }
       },
       loaderSteps("mine", {"chmod=000:mine.dat"}), LOCATOR_ROW,
       [&](const TempFolder& folder) {
         fs::permissions(folder.path() / "mine.dat", fs::perms(0644));
         EXPECT_EQ(folder.read("mine.dat"), world);
       }},
  };
  for (const Case& denied : cases) {
    SCOPED_TRACE(denied.name);
    TempFolder folder;
    denied.setUp(folder);
    fs::permissions(folder.path(), denied.folderMode);
    HelperRun run = runAsUnprivileged(folder.path(), denied.steps);
    fs::permissions(folder.path(), fs::perms(0755));
    if (!run.skip.empty()) GTEST_SKIP() << run.skip;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    expectReport(testing::parseOutcome(run.output), "Permission denied", denied.row);
    denied.kept(folder);
  }
}

#endif  // GUYWORLD_FAULT_GAME

// ---- Names the file system cannot use ------------------------------------------

struct NameCase {
  const char* name;
  std::function<void(HeadlessHost&)> script;
  std::string message;
  int row;
};

void expectNameFaults(const std::vector<NameCase>& cases,
                      const std::function<void(const TempFolder&)>& setUp,
                      const std::function<void(const TempFolder&)>& kept) {
  for (const NameCase& fault : cases) {
    SCOPED_TRACE(fault.name);
    TempFolder folder;
    setUp(folder);
    FaultGame game;
    fault.script(game.host);
    expectReport(game.play(), fault.message, fault.row);
    kept(folder);
  }
}

TEST(Faults, AWorldNameThatIsADirectoryIsPathFileAccessError) {
  expectNameFaults(
      {{"editor", [](HeadlessHost& host) { scriptEditor(host, "box"); }, "Path/File access error",
        EDITOR_OPEN_ROW},
       {"loader", [](HeadlessHost& host) { scriptLoader(host, "box"); }, "Path/File access error",
        LOADER_ROW}},
      [](const TempFolder& folder) { fs::create_directory(folder.path() / "box.dat"); },
      [](const TempFolder& folder) {
        EXPECT_TRUE(fs::is_directory(folder.path() / "box.dat"));
        EXPECT_TRUE(fs::is_empty(folder.path() / "box.dat"));
      });
}

TEST(Faults, AWorldNameInAMissingDirectoryIsPathNotFound) {
  const std::string world = winnableWorld().bytes();
  expectNameFaults(
      {{"editor, no such folder", [](HeadlessHost& host) { scriptEditor(host, "nod/x"); },
        "Path not found", EDITOR_OPEN_ROW},
       {"loader, no such folder", [](HeadlessHost& host) { scriptLoader(host, "nod/x"); },
        "Path not found", LOADER_ROW},
       {"editor, a file as the folder", [](HeadlessHost& host) { scriptEditor(host, "w.dat/x"); },
        "Path not found", EDITOR_OPEN_ROW},
       {"loader, a file as the folder", [](HeadlessHost& host) { scriptLoader(host, "w.dat/x"); },
        "Path not found", LOADER_ROW}},
      [&](const TempFolder& folder) { folder.write("w.dat", world); },
      [&](const TempFolder& folder) {
        EXPECT_FALSE(fs::exists(folder.path() / "nod"));
        EXPECT_EQ(folder.read("w.dat"), world);
      });
}

// ---- A full disk ------------------------------------------------------------------

TEST(Faults, ADiskThatFillsUpKeepsTheValuesWrittenBeforeIt) {
  // The file size limit stands for a disk with that much room: the lines
  // that fit reach the file whole, and the one that passes it is taken back,
  // so the file ends with the last value written.
  const std::string walls = WorldLayout(Wall).bytes();
  for (std::size_t room : {std::size_t{1000}, std::size_t{4097}, std::size_t{11000}}) {
    SCOPED_TRACE(room);
    TempFolder folder;
    const std::string text = inChild([room] {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(room), static_cast<rlim_t>(room)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
      FaultGame game;
      scriptEditor(game.host, "walls");
      return testing::formatOutcome(game.play());
    });
    expectReport(testing::parseOutcome(text), "Disk full", EDITOR_WRITE_ROW);
    EXPECT_EQ(folder.read("walls.dat"), walls.substr(0, room - room % 5));
  }
}

// ---- The World file changed between the loader and the Guy locator -----------------

TEST(Faults, AWorldFileChangedBeforeTheGuyLocatorReadsItFailsInTheFirstTurn) {
  // Removed, or cut short by truncation, is the whole-game test's; these are
  // the other faults the second reading can meet.
  const WorldLayout world = winnableWorld();
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"replaced by a directory",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       "Path/File access error"},
      {"its first value made too large",
       [&](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << " 1E40 \r\n" << world.bytes().substr(5);
       },
       "Overflow"},
      {"ended by the byte 26 after a hundred values",
       [&](const fs::path& file) {
         std::string bytes = world.bytes();
         bytes[100 * 5] = '\x1a';
         std::ofstream(file, std::ios::binary) << bytes;
       },
       "Input past end of file"},
      {"replaced by a link to itself",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink(file.filename(), file);
       },
       "Path/File access error"},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.name);
    TempFolder folder;
    folder.write("again.dat", world.bytes());
    FaultGame game;
    scriptChangeBeforeLocator(game.host, "again",
                              [&] { change.change(folder.path() / "again.dat"); });
    expectReport(game.play(), change.message, LOCATOR_ROW);
    // The World was loaded whole; the first turn did not get as far as a move.
    EXPECT_EQ(theGame().state.guyFileScanned, 0);
    EXPECT_EQ(cellAt(5, 10), Guy);
    EXPECT_EQ(cellAt(6, 10), Ending);
    EXPECT_EQ(cellAt(60, 44), Wall);
  }
}

// ---- Large files, read in bounded memory ----------------------------------------------

long statusKb(const char* name) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(std::string(name).size()));
  }
  return -1;
}

// Lets the peak resident size start again from the present one.
bool resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// How far a game's memory rose above what it held before. A first game of
// the same kind runs before, so that code and buffers it touches once are
// not counted.
template <typename Script>
std::string playMeasured(Script script, const std::string& warmName, const std::string& name) {
  {
    FaultGame warm;
    script(warm.host, warmName);
    warm.play();
  }
  FaultGame game;
  script(game.host, name);
  const bool reset = resetPeakMemory();
  const long before = statusKb(reset ? "VmRSS:" : "VmHWM:");
  const GameOutcome outcome = game.play();
  const long peak = statusKb("VmHWM:");
  return testing::formatOutcome(outcome) + "growthKb=" + std::to_string(peak - before) +
         "\nfirst=" + std::to_string(cellAt(3, 5)) + "\nguy=" + std::to_string(cellAt(5, 10)) +
         "\nlast=" + std::to_string(cellAt(60, 44)) + "\n";
}

// Well below the 10 MB that a field or a file held whole would take.
constexpr long MEMORY_GROWTH_LIMIT_KB = 4096;

bool roomInTemp(std::uintmax_t bytes) {
  std::error_code error;
  fs::space_info space = fs::space(fs::temp_directory_path(), error);
  return !error && space.available > bytes * 2;
}

void writeRepeated(std::ofstream& out, const std::string& unit, std::size_t total) {
  std::string chunk;
  while (chunk.size() < (1u << 20))
    chunk += unit;
  for (std::size_t done = 0; done < total; done += chunk.size()) {
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), total - done)));
  }
}

TEST(Faults, AWorldFollowedByAHundredMegabytesLoadsFromItsFirstValues) {
  const std::size_t tail = 100u << 20;
  if (!roomInTemp(tail)) GTEST_SKIP() << "not enough room in the temporary folder";
  TempFolder folder;
  folder.write("warm.dat", winnableWorld().bytes());
  {
    std::ofstream out(folder.path() / "long.dat", std::ios::binary);
    out << winnableWorld().bytes();
    // Values that would spoil the World if they were read as part of it.
    writeRepeated(out, " 3 \r\n", tail);
  }
  const std::string text = inChild([] {
    return playMeasured(
        [](FaultHost& host, const std::string& name) {
          scriptLoader(host, name);
          host.key(keys::RIGHT).key("x");
        },
        "warm", "long");
  });
  const GameOutcome outcome = testing::parseOutcome(text);
  EXPECT_EQ(outcome.kind, "EndProgram") << outcome.message;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.row(12).substr(19, 31), "You made it! Gongratulations!!!");
  // The World of the first 2320 values; the Holes after them were never read.
  EXPECT_EQ(childField(text, "guy"), Guy);
  EXPECT_EQ(childField(text, "last"), Wall);
  EXPECT_GE(childField(text, "growthKb"), 0);
  EXPECT_LT(childField(text, "growthKb"), MEMORY_GROWTH_LIMIT_KB);
}

TEST(Faults, AFirstLineOfTenMillionDigitsIsOverflowInBoundedMemory) {
  TempFolder folder;
  folder.write("warm.dat", winnableWorld().bytes());
  {
    std::ofstream out(folder.path() / "digits.dat", std::ios::binary);
    writeRepeated(out, "1234567890", 10'000'000);
    out << " \r\n" << winnableWorld().bytes().substr(5);
  }
  const std::string text = inChild([] {
    return playMeasured([](FaultHost& host, const std::string& name) { scriptLoader(host, name); },
                        "warm", "digits");
  });
  const GameOutcome outcome = testing::parseOutcome(text);
  expectReport(outcome, "Overflow", LOADER_ROW);
  // The first value was never stored.
  EXPECT_EQ(childField(text, "first"), Floor);
  EXPECT_GE(childField(text, "growthKb"), 0);
  EXPECT_LT(childField(text, "growthKb"), MEMORY_GROWTH_LIMIT_KB);
}

// ---- Random bytes ---------------------------------------------------------------------

// Raw bytes; or fields of a World's kind with odd ones among them, some
// files with fewer than a World's 2320 of them, and a few raw bytes.
std::string randomBytes(std::uint64_t seed, bool textLike) {
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::string bytes;
  if (!textLike) {
    for (std::size_t length = next() % 40000; bytes.size() < length;)
      bytes += static_cast<char>(next() >> 24);
    return bytes;
  }
  static const std::vector<std::string> fields = {"0",   "1", "2",   "3",   "4", "5",
                                                  "6",   "0", "1",   "2",   "7", "-1",
                                                  "2.5", "",  "1E1", "&H3", "+", "."};
  static const std::vector<std::string> separators = {" \r\n", " ", ",", "\r\n", "\n"};
  for (std::uint64_t count = 2400 + next() % 1000; count > 0; --count) {
    bytes += next() % 50 == 0 ? std::string(1, static_cast<char>(next() >> 24))
                              : fields[next() % fields.size()];
    bytes += separators[next() % separators.size()];
  }
  return bytes;
}

TEST(Faults, AFileOfRandomBytesLoadsOrFailsWithItsMessage) {
  int loaded = 0;
  int failed = 0;
  for (bool textLike : {false, true}) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE((textLike ? "text-like, seed " : "bytes, seed ") + std::to_string(seed));
      TempFolder folder;
      const std::string bytes = randomBytes(seed, textLike);
      folder.write("junk.dat", bytes);
      FaultGame game;
      scriptLoader(game.host, "junk");
      game.host.key(keys::ESCAPE);
      const GameOutcome outcome = game.play();
      if (outcome.kind == "EndProgram") {
        // Loaded, read again by the Guy locator, and left by Escape.
        ++loaded;
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(theGame().state.guyFileScanned, 1);
        for (int column = 0; column <= COLUMN_BOUND; ++column)
          EXPECT_EQ(cellAt(column, 0), Floor);
      } else {
        ++failed;
        EXPECT_TRUE(outcome.message == "Input past end of file" || outcome.message == "Overflow")
            << outcome.message;
        expectReport(outcome, outcome.message, LOADER_ROW);
      }
      EXPECT_EQ(folder.read("junk.dat"), bytes);
    }
  }
  // The seeds are chosen to reach both.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace guyworld
