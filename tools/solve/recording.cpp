/*
 * Solves nothing itself: it replays a list of moves through a real game session and lets that
 * session write the recording. The World's path is checked first, then split into a folder to play
 * in and a name to type. All the keys are queued on a headless host before the session runs, and
 * success is judged from how the session ended and what it last presented.
 */
#include "solve/recording.h"

#include <filesystem>

#include "display/keys.h"
#include "files_desktop/desktop_files.h"
#include "headless/headless_host.h"
#include "rules/turn.h"
#include "session/session.h"
#include "world/text_files.h"
#include "world/world_file.h"

namespace guyworld::solver {
namespace {

namespace fs = std::filesystem;

// The ranges are plain ASCII, so the locale has no say. For a.1.dat the stem is a.1, refused at
// the dot, while a_1 passes.
bool typable(const std::string& name) {
  if (name.empty() || name.size() > WORLD_NAME_LIMIT) return false;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
  }
  return true;
}

}  // namespace

bool writeSolutionRecording(const std::string& world, const std::vector<Move>& moves,
                            const std::string& recordingPath, std::string& error) {
  const fs::path file(world);
  const std::string name = file.stem().string();
  // The extension must match in case too, so a.DAT is refused.
  if (file.extension() != ".dat" || !typable(name)) {
    error = "a recording loads the World by its name at the file prompt: " + world +
            " is not NAME.dat with a NAME of at most " + std::to_string(WORLD_NAME_LIMIT) +
            " letters, digits, '-' or '_'";
    return false;
  }
  std::error_code failed;
  const fs::path recording = fs::absolute(recordingPath, failed);
  // Made absolute before the parent is taken, since a bare a.dat has an empty parent path.
  const fs::path folder = fs::absolute(file, failed).parent_path();
  if (failed) {
    error = failed.message();
    return false;
  }
  // The game plays in the World's folder; the recording is where it was named.
  DesktopFiles worldFolder(folder.string());
  if (!worldFolder.ready()) {
    error = "cannot open the folder " + folder.string();
    return false;
  }
  GameFilesScope in(worldFolder);
  SessionOptions options;
  options.recordPath = recording.string();
  Session session(currentFolderFiles());
  if (!session.prepare(options, error)) return false;
  HeadlessHost host;
  host.keepPresents(true);
  host.key("1").type(name).key(keys::ENTER);
  // The order must agree with moveIndex, which picks from this array below.
  const std::string arrows[4] = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
  for (const std::string& arrow : arrows)
    host.key(arrow);
  for (Move move : moves)
    host.key(arrows[moveIndex(move)]);
  // The game waits at the winning message for a key the recording leaves
  // to the player.
  const SessionEnd end = session.run(host);
  // The empty check comes before textAt, so text is only looked for once something was presented.
  if (end.ending.kind != EndingKind::KeysExhausted || host.lastPresented().empty() ||
      textAt(host.lastPresented(), 12, 20,
             static_cast<int>(std::string_view(WINNING_MESSAGE).size())) != WINNING_MESSAGE) {
    error = "the game did not reach the winning message with the solution";
    return false;
  }
  return true;
}

}  // namespace guyworld::solver
