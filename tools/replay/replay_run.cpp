/*
 * Plays a replay in memory and condenses what the game leaves into a record that can be compared
 * or written back. runReplay places the Worlds, queues the events on the host before the game
 * starts, runs it, then gathers ending, status, text rows and hashes. While the game runs, a file
 * observer passes openings and reads to a ledger, whose entries later tell which files to hash and
 * which Worlds to compare. firstDifference works from the finished records alone, and
 * withExpectations edits the replay's text without playing anything.
 */
#include "replay_run.h"

#include <optional>

#include "display/screen.h"
#include "files/memory_files.h"
#include "files/sha256.h"
#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "session/world_ledger.h"
#include "solver/layout.h"
#include "world/text_files.h"
#include "world/world.h"
#include "world/world_file.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

// Rows count from 1. The comparison goes up to this row however many the run produced; a row
// beyond those counts as empty.
constexpr int LAST_TEXT_ROW = 30;
// A shipped World is a World file: far smaller than this.
constexpr std::uint64_t LARGEST_SHIPPED_WORLD = std::uint64_t{1} << 20;

// Puts the replay's Worlds in its folder, which is in memory: nothing the
// replayed game writes reaches the disk. The fault, or empty.
std::string placeWorlds(const Recording& replay, const fs::path& shippedWorlds,
                        MemoryFiles& folder) {
  // The first fault ends the work, possibly with some Worlds already placed; runReplay then
  // returns without starting the game.
  DesktopFiles shipped(shippedWorlds.string());
  for (const ReplayWorld& world : replay.worlds) {
    std::string bytes;
    if (!world.shipped.empty()) {
      const WholeFile file = readRegularFile(shipped, world.shipped, LARGEST_SHIPPED_WORLD);
      if (!file.ok()) return "no shipped World " + (shippedWorlds / world.shipped).string();
      bytes = file.bytes;
    } else {
      std::string text;
      for (const std::string& line : world.layout)
        text += line + "\n";
      std::string fault;
      const std::optional<World> board = solver::parseLayout(text, &fault);
      if (!board) return "the layout of " + world.name + ": " + fault;
      // A layout is turned into the bytes of a World file, so the folder holds the same kind of
      // content as for a shipped World.
      bytes = worldFileBytes(*board);
    }
    // Stored under the name the replay gives it, which may differ from the shipped file's name.
    folder.put(world.name, std::move(bytes));
  }
  return {};
}

// Queues the input in recorded order. The other entries tell which World files were read or made;
// they are results to compare, not input, and are skipped.
void scriptEvents(const Recording& replay, HeadlessHost& host) {
  for (const RecordingEntry& entry : replay.entries) {
    if (entry.kind != EntryKind::Event) continue;
    switch (entry.event.kind) {
      case HostEventKind::Key:
        host.key(entry.event.key);
        break;
      case HostEventKind::Modifier:
        host.modifier();
        break;
      case HostEventKind::LockKey:
        host.lockKey();
        break;
      case HostEventKind::Break:
        host.breakRequest();
        break;
      case HostEventKind::Pause:
        host.pauseRequest();
        break;
      case HostEventKind::Close:
        host.closeRequest();
        break;
    }
  }
}

// For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
// erased. For "AB  " it gives 1, and erasing starts at 2.
std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The bars make blanks at either end of a row visible in the report.
std::string barredText(const std::string& text) {
  return "|" + text + "|";
}

std::string describe(const RecordingEntry& entry) {
  return entry.kind == EntryKind::WorldMade ? "made " + entry.world
                                            : "world sha256:" + entry.digest + " " + entry.world;
}

// The first text row and cell that differ; empty when every row agrees.
std::string rowDifference(const ExpectedEnd& expected, const std::vector<std::string>& rows) {
  for (int row = 1; row <= LAST_TEXT_ROW; ++row) {
    std::string want;
    // The expected rows are a list of numbers and texts in which blank rows may be left out, so a
    // row not found there is wanted empty.
    for (const auto& [number, text] : expected.rows) {
      if (number == row) want = text;
    }
    const std::string got = row <= static_cast<int>(rows.size())
                                ? rows[static_cast<std::size_t>(row - 1)]
                                : std::string();
    if (want == got) continue;
    std::size_t column = 0;
    // Stops at the first unequal cell or at the end of the shorter text, where the missing cell is
    // reported as a blank. "SCORE" against "SCOPE" stops at index 3, reported as column 4.
    while (column < want.size() && column < got.size() && want[column] == got[column])
      ++column;
    const auto at = [](const std::string& text, std::size_t i) {
      return i < text.size() ? "'" + std::string(1, text[i]) + "'" : std::string("a blank");
    };
    return "text row " + std::to_string(row) + ", column " + std::to_string(column + 1) +
           ": expected " + at(want, column) + ", got " + at(got, column) + "\n  expected " +
           barredText(want) + "\n  got      " + barredText(got) + "\n";
  }
  return {};
}

// Two passes are needed: the first finds expected files that are missing or changed, the second
// finds files reached that were not expected. Order does not matter, as files are matched by name.
std::string fileDifference(const ExpectedEnd& expected, const ExpectedEnd& reached) {
  std::string text;
  for (const auto& [name, digest] : expected.files) {
    bool found = false;
    for (const auto& [gotName, gotDigest] : reached.files) {
      if (gotName != name) continue;
      found = true;
      if (gotDigest != digest) text += "the file " + name + " holds other bytes\n";
    }
    if (!found) text += "the file " + name + " was not written\n";
  }
  for (const auto& [gotName, gotDigest] : reached.files) {
    bool known = false;
    for (const auto& file : expected.files)
      known = known || file.first == gotName;
    if (!known) text += "the file " + gotName + " was written, which the replay does not expect\n";
  }
  return text;
}

std::string worldDifference(const Recording& replay, const std::vector<RecordingEntry>& got) {
  std::vector<RecordingEntry> want;
  for (const RecordingEntry& entry : replay.entries) {
    if (entry.kind != EntryKind::Event) want.push_back(entry);
  }
  // A replay written by hand need not say which Worlds the game reads.
  if (want.empty()) return {};
  // Entries are compared by position, and the first mismatch ends the comparison. The loop runs to
  // the end of the longer list, so with two wanted and three got, the third is reported as
  // "expected none".
  for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
    if (i < want.size() && i < got.size() && want[i] == got[i]) continue;
    return "World file " + std::to_string(i + 1) + ": expected " +
           (i < want.size() ? describe(want[i]) : "none") + ", got " +
           (i < got.size() ? describe(got[i]) : "none") + "\n";
  }
  return {};
}

}  // namespace

ReplayRun runReplay(const Recording& replay, const fs::path& shippedWorlds) {
  ReplayRun run;
  if (replay.again) {
    run.error = "a replay plays one game: it cannot be a recording made with --again";
    return run;
  }
  MemoryFiles folder;
  run.error = placeWorlds(replay, shippedWorlds, folder);
  if (!run.error.empty()) return run;

  HeadlessHost host;
  scriptEvents(replay, host);
  // Declared after the folder, so it is destroyed first and the folder outlives its use by the
  // game.
  const GameFilesScope in(folder);
  resetGame(host);
  WorldLedger worlds;
  // The ledger may answer with no entry for an opening or a read; what it does return is kept in
  // the order it happened.
  const auto note = [&run](std::optional<RecordingEntry> entry) {
    if (entry) run.worldEntries.push_back(std::move(*entry));
  };
  setFileObserver(
      {[&](std::string_view name, bool forOutput) { note(worlds.noteOpening(name, forOutput)); },
       [&](std::string_view name, const std::string& digest) {
         note(worlds.noteRead(name, digest));
       }});
  const ProgramEnd ending = runProgram([] { runGame(); });
  // The observer holds references to locals of this function, so it has to be removed before they
  // go out of scope.
  setFileObserver({});

  run.eventsLeft = host.eventsLeft();
  run.end.ending = endingKindName(ending.kind);
  run.end.status = ending.status;
  for (int row = 1; row <= textRows(); ++row) {
    // Blank rows stay in run.rows, so that index row - 1 finds a row, but are left out of
    // run.end.rows, where each text carries its number. rowDifference relies on both.
    run.rows.push_back(rightTrimmed(textAt(framebuffer(), row, 1, TEXT_COLUMNS)));
    if (!run.rows.back().empty()) run.end.rows.emplace_back(row, run.rows.back());
  }
  const Framebuffer& pixels = framebuffer();
  // The hash covers the raw buffer, with the number of pixels as the number of bytes, which
  // requires one byte per pixel.
  run.end.pixels =
      sha256Hex(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
  // A World made more than once is listed once. Its hash is taken from the folder after the game
  // has ended, so it covers the last content; "none" stands for a file that is no longer there.
  for (const RecordingEntry& entry : run.worldEntries) {
    if (entry.kind != EntryKind::WorldMade) continue;
    bool listed = false;
    for (const auto& file : run.end.files)
      listed = listed || file.first == entry.world;
    if (listed) continue;
    const std::optional<std::string> bytes = folder.bytes(entry.world);
    run.end.files.emplace_back(entry.world, bytes ? sha256Hex(*bytes) : "none");
  }
  return run;
}

// A replay that could not be played or states no end returns at once. Otherwise the checks are
// independent and their findings are joined, so one report can name several departures.
std::string firstDifference(const Recording& replay, const ReplayRun& run) {
  if (!run.error.empty()) return run.error + "\n";
  if (!replay.expectsEnd)
    return "the replay expects no end: write it with guyworld-replay --update\n";
  const ExpectedEnd& want = replay.expected;
  std::string text;
  if (want.ending != run.end.ending) {
    text += "the game ended by " + run.end.ending + ", expected " + want.ending + "\n";
  }
  if (want.status != run.end.status) {
    text += "the status is " + std::to_string(run.end.status) + ", expected " +
            std::to_string(want.status) + "\n";
  }
  // Kept apart from the text because the wording for the pixels depends on whether the rows
  // agreed.
  const std::string rows = rowDifference(want, run.rows);
  text += rows;
  if (want.pixels != run.end.pixels) {
    text +=
        rows.empty() ? "every text row agrees, but the pixels differ\n" : "the pixels differ too\n";
  }
  if (run.eventsLeft > 0) {
    text += std::to_string(run.eventsLeft) + " of the replay's events were never taken\n";
  }
  text += fileDifference(want, run.end);
  text += worldDifference(replay, run.worldEntries);
  return text;
}

std::string withExpectations(std::string_view text, const ExpectedEnd& end) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? "" : text.substr(newline + 1);
    // Matches at the start of a line only, so an indented "expect " is kept.
    if (line.rfind("expect ", 0) == 0) continue;
    kept += std::string(line) + "\n";
  }
  // Strips blank lines from the end, which dropped expectations may have exposed: "a\n\n\n"
  // becomes "a\n". The size test keeps the second index valid and leaves one newline of a text
  // made of nothing else.
  while (kept.size() > 1 && kept[kept.size() - 1] == '\n' && kept[kept.size() - 2] == '\n')
    kept.pop_back();
  return kept + expectedEndLines(end);
}

}  // namespace guyworld
