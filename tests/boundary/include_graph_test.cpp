// The include graph, read from the sources themselves: the game's folders
// include only the folders below them, no code outside the platform hosts
// includes an SDL header, whatever its path, and files are reached only
// through the door: the game, its front end and the door's own folder use
// no header or call of the system's files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace guyworld {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = GUYWORLD_SOURCE_DIR;

// The game's folders and what each may include: the shared state is the
// ground floor, the display has no other game folder under it, and only the
// flow at the top sees the rules, the editor and the controls together. The
// solver stands beside the game on the World alone: it reads and plays
// Worlds through world/, never by running the game; the generator stands on
// the solver.
const std::map<std::string, std::set<std::string>> MAY_INCLUDE = {
    {"files", {"files"}},
    {"state", {"state"}},
    {"display", {"display"}},
    {"world", {"state", "display", "files", "world"}},
    {"editor", {"state", "display", "files", "world", "editor"}},
    {"controls", {"state", "display", "files", "world", "controls"}},
    {"rules", {"state", "display", "files", "world", "controls", "rules"}},
    {"flow", {"state", "display", "files", "world", "editor", "controls", "rules", "flow"}},
    {"solver", {"state", "display", "world", "solver"}},
    {"worldgen", {"state", "display", "world", "solver", "worldgen"}},
};

// Where files are only reached through the door: the game's folders, the
// solver, the generator, the front end and the door itself. The desktop's
// side of the door and the hosts are the only code of the programs that
// touch the system's files.
const std::vector<std::string> DOOR_ONLY = {"files",   "state",    "display", "world",
                                            "editor",  "controls", "rules",   "flow",
                                            "session", "solver",   "worldgen"};

// The system's file headers, and the calls that open, read or write files.
// <cstdio> stays: a program prints its messages, and its file calls are
// among those below.
const std::set<std::string> FILE_HEADERS = {
    "fcntl.h",  "unistd.h",   "fstream",    "filesystem", "sys/stat.h",
    "dirent.h", "sys/file.h", "sys/mman.h", "poll.h",     "sys/types.h",
};
const std::vector<std::string> FILE_CALLS = {
    "fopen",   "freopen",      "fdopen",    "tmpfile",  "fclose",      "fread",
    "fwrite",  "fgets",        "fseek",     "popen",    "ifstream",    "ofstream",
    "fstream", "filesystem::", "::open",    "::read",   "::write",     "::close",
    "openat",  "mkfifo",       "unlink",    "::rename", "std::rename", "::remove(",
    "chdir",   "mkdir",        "ftruncate", "FILE*",    "flock",
};

// Where an SDL header may be included: the window hosts, the tests of the
// window host's own code, the probe that the poison folder stops, and the
// bare SDL windows that the window benchmark compares the game with.
const std::vector<std::string> SDL_ALLOWED = {
    "src/host_sdl/",
    "src/host_web/",
    "tests/host_sdl/",
    "tests/window/",
    "tests/boundary/includes_sdl.cpp",
    "bench/window/",
};

struct Include {
  std::string file;  // relative to the source folder
  int line = 0;
  std::string target;  // as written between the quotes or the angle brackets
};

bool isSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

// Every #include line, spaces after '#' allowed.
std::vector<Include> includesOf(const fs::path& file) {
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  const std::string relative = fs::relative(file, SOURCE_DIR).generic_string();
  for (int number = 1; std::getline(in, text); ++number) {
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#') continue;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0) continue;
    at = text.find_first_of("\"<", at + 7);
    if (at == std::string::npos) continue;
    const std::size_t end = text.find(text[at] == '"' ? '"' : '>', at + 1);
    if (end == std::string::npos) continue;
    found.push_back({relative, number, text.substr(at + 1, end - at - 1)});
  }
  return found;
}

std::vector<Include> includesUnder(const std::vector<std::string>& folders) {
  std::vector<Include> all;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / folder)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      for (Include& include : includesOf(entry.path()))
        all.push_back(std::move(include));
    }
  }
  return all;
}

// The game folder of a path such as "src/world/grid.cpp" or of an include
// such as "world/grid.h"; empty when it is none.
std::string gameFolderOf(const std::string& path) {
  std::string rest = path.rfind("src/", 0) == 0 ? path.substr(4) : path;
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return {};
  const std::string folder = rest.substr(0, slash);
  return MAY_INCLUDE.count(folder) ? folder : std::string{};
}

// Any folder of the program's own sources, game or not ("headless", "solver").
std::string ownFolderOf(const std::string& target) {
  const std::size_t slash = target.find('/');
  if (slash == std::string::npos) return {};
  const std::string folder = target.substr(0, slash);
  return fs::is_directory(SOURCE_DIR / "src" / folder) ? folder : std::string{};
}

// Why a file of a game folder may not include `target`, or empty when it may.
std::string layeringFault(const std::string& file, const std::string& target) {
  const std::string from = gameFolderOf(file);
  if (from.empty()) return {};
  const std::string to = ownFolderOf(target);
  if (to.empty()) return {};  // a standard or system header
  if (!MAY_INCLUDE.count(to)) return "game code includes " + to + "/, which is not game code";
  if (!MAY_INCLUDE.at(from).count(to)) return from + "/ includes " + to + "/, above or beside it";
  return {};
}

bool isSdlInclude(const std::string& target) {
  return target.rfind("SDL", 0) == 0;
}

bool sdlAllowed(const std::string& file) {
  for (const std::string& place : SDL_ALLOWED) {
    if (file.rfind(place, 0) == 0) return true;
  }
  return false;
}

// Why a line of a door-only folder reaches the system's files, or empty. A
// program may still write its own messages to standard error.
std::string fileCallFault(const std::string& line) {
  const std::size_t comment = line.find("//");
  const std::string code = line.substr(0, comment);
  for (const std::string& call : FILE_CALLS) {
    std::size_t at = code.find(call);
    while (at != std::string::npos) {
      const bool joined =
          at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
      if (!joined) return "calls " + call;
      at = code.find(call, at + 1);
    }
  }
  return {};
}

bool doorOnly(const std::string& file) {
  for (const std::string& folder : DOOR_ONLY) {
    if (file.rfind("src/" + folder + "/", 0) == 0) return true;
  }
  return false;
}

TEST(IncludeGraph, TheRulesTellLowerFromHigherFolders) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"src/world/loader.cpp", "display/screen.h", true},
      {"src/world/loader.cpp", "state/game_state.h", true},
      {"src/world/grid.cpp", "flow/game_state.h", false},
      {"src/editor/editor.cpp", "flow/game_flow.h", false},
      {"src/rules/turn.cpp", "controls/calibration.h", true},
      {"src/controls/calibration.cpp", "rules/turn.h", false},
      {"src/display/tiles.cpp", "world/grid.h", false},
      {"src/display/screen.cpp", "state/game_state.h", false},
      {"src/flow/game_flow.cpp", "editor/editor.h", true},
      {"src/flow/game_flow.cpp", "headless/headless_host.h", false},
      {"src/state/game_state.cpp", "display/screen.h", false},
      {"src/world/grid.cpp", "vector", true},
      {"src/solver/walk.cpp", "flow/game_flow.h", false},
      {"src/solver/walk.cpp", "headless/headless_host.h", false},
      {"src/solver/walk.cpp", "world/world.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layeringFault(c.file, c.target).empty(), c.allowed) << c.file << " -> " << c.target;
  EXPECT_EQ(fileCallFault("  std::FILE* out = std::fopen(name, \"w\");"), "calls fopen");
  EXPECT_EQ(fileCallFault("  if (::open(path, O_RDONLY) < 0) {"), "calls ::open");
  EXPECT_EQ(fileCallFault("  std::ifstream in(path);"), "calls ifstream");
  EXPECT_EQ(fileCallFault("  reader.open(files, name, checks, digest);"), "");
  EXPECT_EQ(fileCallFault("  files.close(handle);  // not ::close(handle)"), "");
  EXPECT_EQ(fileCallFault("  std::fprintf(stderr, \"guyworld: %s\\n\", text);"), "");
  EXPECT_TRUE(doorOnly("src/session/session.cpp"));
  EXPECT_TRUE(doorOnly("src/files/file_reader.cpp"));
  EXPECT_FALSE(doorOnly("src/files_desktop/desktop_files.cpp"));
  EXPECT_FALSE(doorOnly("src/host_sdl/sdl_host.cpp"));
  EXPECT_TRUE(isSdlInclude("SDL2/SDL_events.h"));
  EXPECT_TRUE(isSdlInclude("SDL.h"));
  EXPECT_FALSE(isSdlInclude("display/screen.h"));
}

TEST(IncludeGraph, GameFoldersIncludeOnlyTheFoldersBelowThem) {
  const std::vector<Include> includes = includesUnder({"src"});
  // The scan must see the game, or it would pass by seeing nothing.
  bool sawTheFlowReachDown = false;
  for (const Include& include : includes) {
    if (include.file == "src/flow/game_flow.cpp" && include.target == "rules/turn.h")
      sawTheFlowReachDown = true;
    const std::string fault = layeringFault(include.file, include.target);
    EXPECT_TRUE(fault.empty()) << include.file << ":" << include.line << ": #include \""
                               << include.target << "\": " << fault;
  }
  EXPECT_TRUE(sawTheFlowReachDown);
}

TEST(IncludeGraph, NoSdlHeaderOutsideTheWindowHosts) {
  const std::vector<Include> includes = includesUnder({"src", "tools", "tests", "fuzz", "bench"});
  bool sawTheHostsOwn = false;
  for (const Include& include : includes) {
    if (!isSdlInclude(include.target)) continue;
    if (sdlAllowed(include.file)) {
      sawTheHostsOwn = sawTheHostsOwn || include.file.rfind("src/host_sdl/", 0) == 0;
      continue;
    }
    ADD_FAILURE() << include.file << ":" << include.line << ": #include <" << include.target
                  << ">: SDL is for the window hosts only";
  }
  EXPECT_TRUE(sawTheHostsOwn);
}

TEST(IncludeGraph, FilesAreReachedOnlyThroughTheDoor) {
  std::size_t linesRead = 0;
  bool sawTheDesktopSide = false;
  for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / "src")) {
    if (!entry.is_regular_file() || !isSource(entry.path())) continue;
    const std::string file = fs::relative(entry.path(), SOURCE_DIR).generic_string();
    if (!doorOnly(file)) {
      if (file == "src/files_desktop/desktop_files.cpp") {
        for (const Include& include : includesOf(entry.path()))
          sawTheDesktopSide = sawTheDesktopSide || FILE_HEADERS.count(include.target) > 0;
      }
      continue;
    }
    for (const Include& include : includesOf(entry.path())) {
      if (FILE_HEADERS.count(include.target)) {
        ADD_FAILURE() << file << ":" << include.line << ": #include <" << include.target
                      << ">: files are reached through the door (files/files.h)";
      }
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      ++linesRead;
      if (line.find("#include") != std::string::npos) continue;
      const std::string fault = fileCallFault(line);
      if (!fault.empty()) {
        ADD_FAILURE() << file << ":" << number << ": " << fault
                      << ": files are reached through the door (files/files.h)";
      }
    }
  }
  // The scan must have read the folders and found the desktop's own calls.
  EXPECT_GT(linesRead, 1000u);
  EXPECT_TRUE(sawTheDesktopSide);
}

}  // namespace
}  // namespace guyworld
