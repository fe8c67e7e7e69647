// Recorded games: what a recording holds, and that playing it back gives the
// same game (the same end, the same files, the same last screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "display/keys.h"
#include "files/sha256.h"
#include "session/recording.h"
#include "session/replay_host.h"
#include "session/session.h"
#include "support/game_harness.h"
#include "support/screen_compare.h"
#include "support/world_bytes.h"
#include "world/grid.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

using testing::GameHarness;
using testing::TempFolder;
using testing::WorldLayout;

// ---- Key names --------------------------------------------------------------

TEST(KeyNames, EveryKeyStringHasANameThatGivesItBack) {
  std::vector<std::pair<std::string, std::string>> named = {
      {"a", "a"},
      {"Z", "Z"},
      {"~", "~"},
      {" ", "Space"},
      {"\r", "Enter"},
      {"\x1b", "Escape"},
      {"\b", "Backspace"},
      {"\t", "Tab"},
      {"\x03", "Ctrl+C"},
      {keys::UP, "Up"},
      {keys::CTRL_END, "Ctrl+End"},
      {keys::F1, "F1"},
      {keys::extended(68), "F10"},
      {keys::extended(134), "F12"},
      {keys::extended(200), "Extended 200"},
      {std::string(1, '\xe9'), "Char 233"},
      {std::string(1, '\x1c'), "Char 28"},
  };
  for (const auto& [key, name] : named) {
    EXPECT_EQ(keyName(key), name);
    EXPECT_EQ(keyFromName(name), key) << name;
  }
  // Every one-byte and extended key string survives the round trip.
  for (int code = 1; code < 256; ++code) {
    for (const std::string& key : {std::string(1, static_cast<char>(code)), keys::extended(code)}) {
      EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
  }
  for (const char* bad : {"", "Spac", "F0", "F13x", "Char 0", "Char 256", "Extended -1", "é"})
    EXPECT_FALSE(keyFromName(bad).has_value()) << bad;
}

// ---- Digest -----------------------------------------------------------------

TEST(Digest, IsSha256OfTheBytes) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first padded block.
  EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// ---- The text form ----------------------------------------------------------

TEST(RecordingText, EveryEntryReadsBackAsWritten) {
  std::vector<RecordingEntry> entries(9);
  entries[0].event = {HostEventKind::Key, "1"};
  entries[1].event = {HostEventKind::Key, keys::ENTER};
  entries[2].event = {HostEventKind::Modifier, {}};
  entries[3].event = {HostEventKind::Break, {}};
  entries[4].event = {HostEventKind::Pause, {}};
  entries[5].event = {HostEventKind::Close, {}};
  entries[6].kind = EntryKind::WorldMade;
  entries[6].world = "my world.dat";
  entries[7].kind = EntryKind::WorldRead;
  entries[7].world = "my world.dat";
  entries[7].digest = sha256Hex("x");
  entries[8].event = {HostEventKind::Key, keys::extended(77)};
  for (bool again : {false, true}) {
    std::string text = recordingHeader(again);
    for (const RecordingEntry& entry : entries)
      text += entryLine(entry);
    Recording read;
    std::string error;
    ASSERT_TRUE(parseRecording(text, read, error)) << error << "\n" << text;
    EXPECT_EQ(read.again, again);
    EXPECT_TRUE(read.entries == entries) << text;
  }
}

TEST(RecordingText, ATextThatIsNotARecordingSaysWhere) {
  const std::string head = "guyworld recording\n";
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"", "empty"},
      {"key a\n", "first line"},
      {head + "key a\nkey Nonsense\n", "line 3"},
      {head + "world sha256:abc w.dat\n", "line 2"},
      {head + "world w.dat\n", "line 2"},
      {head + "break now\n", "line 2"},
      {head + "made\n", "line 2"},
  };
  for (const auto& [text, where] : bad) {
    Recording read;
    std::string error;
    EXPECT_FALSE(parseRecording(text, read, error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << error;
  }
  // Comments, blank lines and CR LF line ends are read as a person writes them.
  Recording read;
  std::string error;
  EXPECT_TRUE(parseRecording(head + "# a note\r\n\r\nkey Space\r\n", read, error)) << error;
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].event.key, " ");
}

// ---- Whole games, recorded and played back ----------------------------------

// What a game leaves: its end, its last screen, the Worlds of its folder and
// the recording it made.
struct GameResult {
  ProgramEnd ending;
  int games = 0;
  Framebuffer screen;
  std::map<std::string, std::string> worlds;
  std::string recording;
};

std::map<std::string, std::string> worldsIn(const TempFolder& folder) {
  std::map<std::string, std::string> worlds;
  for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = file.path().filename().string();
    if (file.path().extension() == ".dat") worlds[name] = folder.read(name);
  }
  return worlds;
}

SessionOptions withFiles(bool again, std::string record, std::string replay = {}) {
  SessionOptions options;
  options.again = again;
  options.recordPath = std::move(record);
  options.replayPath = std::move(replay);
  // As fast as the headless clock goes: one event at each key read.
  options.replaySpeed = 1000;
  return options;
}

GameResult play(GameHarness& game, const TempFolder& folder, const SessionOptions& options) {
  game.host().keepPresents(true);
  Session session(gameFiles());
  std::string error;
  EXPECT_TRUE(session.prepare(options, error)) << error;
  GameResult result;
  SessionEnd end = session.run(game.host());
  result.ending = end.ending;
  result.games = end.games;
  result.screen = game.host().lastPresented();
  result.worlds = worldsIn(folder);
  result.recording = folder.read(options.recordPath);
  return result;
}

// A World with a Guy in a corridor: a Rock and a Hole to his right, Floor
// then an Ending beyond, Black below him.
WorldLayout corridor() {
  WorldLayout layout(Wall);
  layout.set(10, 10, Guy).set(11, 10, Rock).set(12, 10, Hole).set(13, 10, Floor);
  layout.set(14, 10, Ending).set(10, 11, Black);
  return layout;
}

void calibrate(HeadlessHost& host) {
  host.key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
}

struct RecordedGame {
  const char* name;
  bool again;
  std::function<void(HeadlessHost&)> script;
  EndingKind kind;
  int games;
};

const std::vector<RecordedGame>& recordedGames() {
  static const std::vector<RecordedGame> games = {
      {"the editor, a typo mended, the load, a pause, play and a death", false,
       [](HeadlessHost& h) {
         // Column 3 Wall; column 4 Wall, Guy, Floor, Hole, the rest Wall.
         h.key("0").type("buitl").key(keys::BACKSPACE).key(keys::BACKSPACE).type("lt");
         h.key(keys::ENTER)
             .type(
                 "71"
                 "140371"
                 "81");
         h.key("1").type("built").key(keys::ENTER);
         calibrate(h);
         h.key(keys::DOWN).pauseRequest().modifier().key("p").key(keys::DOWN).key("x");
       },
       EndingKind::EndProgram, 1},
      {"a World of the folder played to the win", false,
       [](HeadlessHost& h) {
         h.key("2").type("w").key(keys::ENTER);
         calibrate(h);
         for (int i = 0; i < 4; ++i)
           h.key(keys::RIGHT);
         h.modifier();
       },
       EndingKind::EndProgram, 1},
      {"a break in play", false,
       [](HeadlessHost& h) {
         h.key("1").type("w").key(keys::ENTER);
         calibrate(h);
         h.key(keys::RIGHT).breakRequest().key("k");
       },
       EndingKind::Break, 1},
      {"with --again: a report, a death on Black, then Escape at the prompt", true,
       [](HeadlessHost& h) {
         h.key("1").type("none").key(keys::ENTER).key(" ");
         h.key("1").type("w").key(keys::ENTER);
         calibrate(h);
         h.key(keys::DOWN).key(keys::ENTER).key(keys::ESCAPE);
       },
       EndingKind::EndProgram, 3},
  };
  return games;
}

TEST(RecordedGames, PlayBackToTheSameEndFilesAndLastScreen) {
  for (const RecordedGame& recorded : recordedGames()) {
    SCOPED_TRACE(recorded.name);
    GameResult original;
    {
      TempFolder folder;
      folder.write("w.dat", corridor().bytes());
      GameHarness game;
      recorded.script(game.host());
      original = play(game, folder, withFiles(recorded.again, "game.rec"));
      EXPECT_TRUE(game.host().scriptEmpty());
    }
    EXPECT_EQ(original.ending.kind, recorded.kind) << original.ending.message;
    EXPECT_EQ(original.games, recorded.games);
    // Played back in a folder of its own with the same Worlds at the start;
    // the replay makes its own recording of the same events.
    TempFolder folder;
    folder.write("w.dat", corridor().bytes());
    folder.write("game.rec", original.recording);
    GameHarness game;
    GameResult replayed = play(game, folder, withFiles(false, "replay.rec", "game.rec"));
    EXPECT_EQ(replayed.ending.kind, original.ending.kind) << replayed.ending.message;
    EXPECT_EQ(replayed.ending.message, original.ending.message);
    EXPECT_EQ(replayed.ending.gameOver, original.ending.gameOver);
    EXPECT_EQ(replayed.games, original.games);
    EXPECT_TRUE(testing::sameScreen(original.screen, replayed.screen));
    EXPECT_EQ(replayed.worlds, original.worlds);
    EXPECT_EQ(replayed.recording, original.recording);
    // Nothing of the player's was needed: the replay used no key of the host.
    EXPECT_TRUE(game.host().scriptEmpty());
  }
}

TEST(RecordedGames, ARecordingIsReadableTextOfTheKeysAndTheWorldsRead) {
  TempFolder folder;
  GameHarness game;
  recordedGames()[0].script(game.host());
  GameResult result = play(game, folder, withFiles(false, "game.rec"));
  const std::string built = folder.read("built.dat");
  ASSERT_FALSE(built.empty());
  // The World made in the editor is read twice (by the loader and as play
  // starts), named once with the digest of its bytes.
  const std::string expected =
      "guyworld recording\n"
      "key 0\n"
      "key b\n"
      "key u\n"
      "key i\n"
      "key t\n"
      "key l\n"
      "key Backspace\n"
      "key Backspace\n"
      "key l\n"
      "key t\n"
      "key Enter\n"
      "made built.dat\n"
      "key 7\n"
      "key 1\n"
      "key 1\n"
      "key 4\n"
      "key 0\n"
      "key 3\n"
      "key 7\n"
      "key 1\n"
      "key 8\n"
      "key 1\n"
      "key 1\n"
      "key b\n"
      "key u\n"
      "key i\n"
      "key l\n"
      "key t\n"
      "key Enter\n"
      "world sha256:" +
      sha256Hex(built) +
      " built.dat\n"
      "key Up\n"
      "key Down\n"
      "key Left\n"
      "key Right\n"
      "key Down\n"
      "pause\n"
      "key p\n"
      "key Down\n"
      "key x\n";
  EXPECT_EQ(result.recording, expected);
}
// ---- A World that changed since -------------------------------------------

std::string recordingOfAWin(const TempFolder& folder) {
  GameHarness game;
  recordedGames()[1].script(game.host());
  return play(game, folder, withFiles(false, "game.rec")).recording;
}

TEST(RecordedGames, AWorldOfTheFolderThatChangedOrWentIsNamedBeforeAnyWindow) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed" : "changed");
    TempFolder folder;
    folder.write("w.dat", corridor().bytes());
    recordingOfAWin(folder);
    if (removed) {
      std::filesystem::remove(folder.path() / "w.dat");
    } else {
      // One cell other than it was: the Ending a Floor.
      folder.write("w.dat", corridor().set(14, 10, Floor).bytes());
    }
    Session session(gameFiles());
    std::string error;
    EXPECT_FALSE(session.prepare(withFiles(false, {}, "game.rec"), error));
    EXPECT_NE(error.find(removed ? "w.dat that the recording game.rec plays is missing"
                                 : "w.dat has changed since the recording game.rec was made"),
              std::string::npos)
        << error;
  }
}

TEST(RecordedGames, AWorldTheRecordingMadeIsCheckedWhenTheReplayReadsIt) {
  TempFolder folder;
  GameHarness recording;
  recordedGames()[0].script(recording.host());
  std::string text = play(recording, folder, withFiles(false, "game.rec")).recording;
  // As if the editor had made other bytes when the recording was made: the
  // replay's own World is then not the one the recording played.
  const std::string digest = sha256Hex(folder.read("built.dat"));
  text.replace(text.find(digest), digest.size(), sha256Hex("other bytes"));
  folder.write("game.rec", text);
  std::filesystem::remove(folder.path() / "built.dat");
  Session session(gameFiles());
  std::string error;
  ASSERT_TRUE(session.prepare(withFiles(false, "replay.rec", "game.rec"), error)) << error;
  GameHarness game;
  // The player answers the report.
  game.host().key("k");
  SessionEnd end = session.run(game.host());
  EXPECT_EQ(end.ending.kind, EndingKind::FatalError);
  EXPECT_EQ(end.ending.message, "built.dat has changed since the recording");
  EXPECT_TRUE(game.host().scriptEmpty());
  // The replay stopped at the load: the calibration keys were never handed over.
  EXPECT_EQ(folder.read("replay.rec").find("key Up"), std::string::npos);
}

TEST(RecordedGames, OnlyAnEarlierRecordingOrANewFileIsWrittenOver) {
  TempFolder folder;
  folder.write("w.dat", corridor().bytes());
  folder.write("empty.txt", "");
  folder.write("old.rec", "guyworld recording\nkey 1\n");
  for (const char* path : {"new.rec", "empty.txt", "old.rec"}) {
    Session session(gameFiles());
    std::string error;
    EXPECT_TRUE(session.prepare(withFiles(false, path), error)) << path << ": " << error;
  }
  EXPECT_EQ(folder.read("old.rec"), "guyworld recording\n");
  Session session(gameFiles());
  std::string error;
  EXPECT_FALSE(session.prepare(withFiles(false, "w.dat"), error));
  EXPECT_EQ(error, "w.dat is not a recording; it is not written over");
  EXPECT_EQ(folder.read("w.dat"), corridor().bytes());
}

// ---- The player takes over ----------------------------------------------------

// The player's side: no key while `quiet` says so, then the keys given, one
// per pump. Its clock moves on by each wait, as a window's host sleeps; an
// empty key read of its own sleeps 10 ms and returns with nothing.
class Player : public Host {
 public:
  Player(std::function<bool()> quiet, std::vector<std::string> keys)
      : quiet_(std::move(quiet)), keys_(std::move(keys)) {}
  void pumpEvents(PumpPurpose purpose, std::vector<HostEvent>& out) override {
    if (purpose == PumpPurpose::KeyRead) sleep(10);
    if (quiet_()) return;
    if (next_ == keys_.size()) throw ProgramEnd{EndingKind::KeysExhausted, -1, "keys exhausted"};
    out.push_back({HostEventKind::Key, keys_[next_++]});
  }
  void present(const Framebuffer&, int) override {}
  void beep() override {}
  void pauseBriefly() override {}
  void restore() override {}
  std::int64_t nowMicros() override { return clock_ += 10; }
  void sleep(int ms) {
    waits.push_back(ms);
    clock_ += ms * 1000LL;
  }

  std::vector<int> waits;

 private:
  std::function<bool()> quiet_;
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::int64_t clock_ = 0;
};

std::deque<HostEvent> keyEvents(std::initializer_list<const char*> names) {
  std::deque<HostEvent> events;
  for (const char* name : names)
    events.push_back({HostEventKind::Key, name});
  return events;
}

std::vector<std::string> keysRead;

void readKeys(Host& host, int count) {
  static int wanted = 0;
  keysRead.clear();
  wanted = count;
  resetScreen(&host);
  runProgram([] {
    while (static_cast<int>(keysRead.size()) < wanted) {
      if (std::string key = pollKey(); !key.empty()) keysRead.push_back(key);
    }
  });
}

TEST(ReplayHost, AKeyOfThePlayersEndsThePlaybackAndIsNotTakenAsAMove) {
  // The player presses "p" once the game has read three keys, the first three
  // recorded ones; "p" ends the playback, and "q" and "r" are read.
  Player player([] { return keysRead.size() < 3; }, {"p", "q", "r"});
  ReplayHost replay(player, keyEvents({"a", "b", "c", "d", "e"}), 1e6,
                    [&](int ms) { player.sleep(ms); });
  readKeys(replay, 5);
  EXPECT_EQ(keysRead, (std::vector<std::string>{"a", "b", "c", "q", "r"}));
  EXPECT_FALSE(replay.playing());
}

TEST(ReplayHost, HandsOverOneEventPerIntervalAndWaitsNoLongerThanTheNext) {
  // 10 keys a second: 100 ms apart.
  Player player([] { return true; }, {});
  ReplayHost replay(player, keyEvents({"a", "b", "c"}), 10, [&](int ms) { player.sleep(ms); });
  static std::vector<std::int64_t> times;
  times.clear();
  static Host* clock = nullptr;
  clock = &player;
  resetScreen(&replay);
  runProgram([] {
    while (times.size() < 3) {
      if (!pollKey().empty()) times.push_back(clock->nowMicros());
    }
  });
  ASSERT_EQ(times.size(), 3u);
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_GE(times[i], 100000 * static_cast<std::int64_t>(i + 1)) << i;
    EXPECT_LT(times[i], 100000 * static_cast<std::int64_t>(i + 1) + 12000) << i;
  }
  // Every wait is the playback's short look at the player or what is left
  // until the next key: some 10 waits a key, no busy polling.
  for (int wait : player.waits)
    EXPECT_LE(wait, 10);
  EXPECT_LT(player.waits.size(), 3u * 20);
  EXPECT_FALSE(replay.playing());
}

}  // namespace
}  // namespace guyworld
