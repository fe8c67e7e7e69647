// The file door: the promises that the folder in memory and the desktop's
// folder both keep, the room a folder in memory runs out of, the line
// writer's taking back of a line that a full disk cut, and the recordings
// that the front end refuses before any window, each with its message.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "files/memory_files.h"
#include "files/whole_files.h"
#include "files_desktop/desktop_files.h"
#include "session/recording_file.h"
#include "session/session.h"
#include "support/game_harness.h"

namespace guyworld {

// Faults by their text in failure messages.
static void PrintTo(FileFault fault, std::ostream* out) {
  *out << faultText(fault);
}

namespace {

using testing::TempFolder;

// ---- What every door promises -----------------------------------------------

struct Door {
  // GoogleTest puts this name into the test's own name, so it may hold only letters, digits and
  // underscores and must differ between the doors.
  const char* name;
  std::function<std::unique_ptr<Files>(const TempFolder&)> make;
};

// GoogleTest finds this by argument lookup because it stands in the namespace of Door. It names
// the door in place of a dump of the struct's bytes.
void PrintTo(const Door& door, std::ostream* out) {
  *out << door.name;
}

// The tests of this fixture run once for each door, on a new folder and a new door each time. The
// helpers check the faults themselves, so a test states only what is particular to it.
class EveryDoor : public ::testing::TestWithParam<Door> {
 protected:
  void SetUp() override { files_ = GetParam().make(folder_); }

  // The check is an EXPECT because an ASSERT can't stand in a function that returns a value. After
  // a failed open the test goes on with whatever handle came back.
  FileHandle writer(const std::string& name) {
    const FileOpened opened = files_->openWrite(name);
    EXPECT_EQ(opened.fault, FileFault::None) << name;
    return opened.handle;
  }
  // The bytes must go in one call. That suits only a folder with room to spare; short writes have
  // their own tests further down.
  void write(FileHandle file, const std::string& bytes) {
    const Transfer sent =
        files_->write(file, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_EQ(sent.fault, FileFault::None);
    EXPECT_EQ(sent.bytes, bytes.size());
  }
  // Opening for writing does not empty a file, so this would leave the tail of a longer old one.
  // Each test therefore puts a name once, while it is still new.
  void put(const std::string& name, const std::string& bytes) {
    const FileHandle file = writer(name);
    write(file, bytes);
    EXPECT_EQ(files_->close(file), FileFault::None);
  }
  // The whole file read in pieces of `piece` bytes.
  std::string read(const std::string& name, std::size_t piece = 3) {
    // The file is opened anew for each read, even while the test still holds a writer on it. The
    // tests use this to see written bytes before the writer closes.
    const FileOpened opened = files_->openRead(name);
    EXPECT_EQ(opened.fault, FileFault::None) << name;
    std::string bytes;
    for (;;) {
      std::vector<unsigned char> into(piece);
      const Transfer got = files_->read(opened.handle, into.data(), piece);
      EXPECT_EQ(got.fault, FileFault::None);
      EXPECT_FALSE(got.wouldWait);
      // No bytes without a fault is the end of the file: 8 bytes in pieces of 3 come as 3, 3, 2
      // and then 0. A fault ends the loop too, as otherwise a door that keeps failing could hold
      // the test here for ever.
      if (got.bytes == 0 || got.fault != FileFault::None) break;
      bytes.append(into.begin(), into.begin() + static_cast<std::ptrdiff_t>(got.bytes));
    }
    files_->close(opened.handle);
    return bytes;
  }

  // Members are destroyed in reverse order, so the folder must be declared before the door: the
  // door then goes first, while its folder is still there.
  TempFolder folder_;
  std::unique_ptr<Files> files_;
};

TEST_P(EveryDoor, AWriterIsHeldAgainstEveryOtherWriterUntilItClosesAndNoReaderIsKeptOut) {
  const FileHandle first = writer("w.dat");
  EXPECT_EQ(files_->openWrite("w.dat").fault, FileFault::AlreadyOpen);
  const FileOpened reader = files_->openRead("w.dat");
  EXPECT_EQ(reader.fault, FileFault::None);
  files_->close(reader.handle);
  // Asked again because closing the reader must not let go of the writer's hold. With POSIX record
  // locks it would: closing any descriptor of a file drops all the locks that the process has on
  // it.
  EXPECT_EQ(files_->openWrite("w.dat").fault, FileFault::AlreadyOpen);
  EXPECT_EQ(files_->close(first), FileFault::None);
  const FileHandle second = writer("w.dat");
  EXPECT_EQ(files_->close(second), FileFault::None);
}

TEST_P(EveryDoor, OpeningForWritingKeepsTheBytesAndOnlyTruncateCutsThem) {
  put("w.dat", "one\ntwo\n");
  const FileOpened opened = files_->openWrite("w.dat");
  ASSERT_EQ(opened.fault, FileFault::None);
  EXPECT_EQ(opened.status.size, 8u);
  EXPECT_EQ(read("w.dat"), "one\ntwo\n");
  // A write after the open starts at the start; after a truncate, at the cut.
  write(opened.handle, "ONE");
  // The three new bytes replace "one" and the rest stays, and a second handle sees this while the
  // writer is still open.
  EXPECT_EQ(read("w.dat"), "ONE\ntwo\n");
  // The writer stands at byte 3 after "ONE", and the cut leaves the 4 bytes "ONE\n". The next
  // write must land at 4 and give "ONE\n2\n", 6 bytes; going on from 3 would give "ONE2\n".
  EXPECT_EQ(files_->truncate(opened.handle, 4), FileFault::None);
  write(opened.handle, "2\n");
  EXPECT_EQ(files_->close(opened.handle), FileFault::None);
  EXPECT_EQ(read("w.dat", 1), "ONE\n2\n");
  EXPECT_EQ(files_->inspect("w.dat").size, 6u);
}

TEST_P(EveryDoor, ANameIsLookedAtWithoutOpeningIt) {
  put("a.dat", "12345");
  put("b.dat", "");
  struct Case {
    const char* name;
    FileFault fault;
    FileKind kind;
  };
  const std::vector<Case> cases = {
      {"a.dat", FileFault::None, FileKind::Regular},
      {"b.dat", FileFault::None, FileKind::Regular},
      {".", FileFault::None, FileKind::Folder},
      {"missing.dat", FileFault::NotFound, FileKind::Regular},
      {"nowhere/a.dat", FileFault::PathNotFound, FileKind::Regular},
      {"", FileFault::BadName, FileKind::Regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileStatus status = files_->inspect(c.name);
    EXPECT_EQ(status.fault, c.fault);
    // A status with a fault describes no file, so the kind in those rows of the table is only a
    // filler.
    if (c.fault == FileFault::None) {
      EXPECT_EQ(status.kind, c.kind);
    }
  }
  EXPECT_EQ(files_->inspect("a.dat").size, 5u);
  // The length 7 keeps the zero byte and the x inside the name. A door that handed the name on as
  // a C string would stop at the zero and find a.dat, so such a name has to be refused.
  EXPECT_EQ(files_->inspect(std::string("a.dat\0x", 7)).fault, FileFault::BadName);
  // One file is one identity, however often it is looked at or opened.
  const FileOpened opened = files_->openRead("a.dat");
  EXPECT_EQ(opened.status.identity, files_->inspect("a.dat").identity);
  EXPECT_FALSE(files_->inspect("a.dat").identity == files_->inspect("b.dat").identity);
  files_->close(opened.handle);
}

TEST_P(EveryDoor, WhatCannotBeOpenedSaysWhy) {
  struct Case {
    const char* name;
    bool forWriting;
    FileFault fault;
  };
  // missing.dat is tried for reading only, since an open for writing makes a file that is not
  // there, and the last check needs it to be still missing.
  const std::vector<Case> cases = {
      {"missing.dat", false, FileFault::NotFound},
      {"nowhere/a.dat", false, FileFault::PathNotFound},
      {"nowhere/a.dat", true, FileFault::PathNotFound},
      {"", false, FileFault::BadName},
      {"", true, FileFault::BadName},
      {".", true, FileFault::AccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.forWriting ? " for writing" : " for reading"));
    const FileOpened opened = c.forWriting ? files_->openWrite(c.name) : files_->openRead(c.name);
    EXPECT_EQ(opened.fault, c.fault);
    EXPECT_EQ(opened.handle, NO_FILE);
  }
  // Nothing was made by the refused opens.
  EXPECT_EQ(files_->inspect("missing.dat").fault, FileFault::NotFound);
}

TEST_P(EveryDoor, AHandleIsUsedOnlyAsItWasOpened) {
  put("w.dat", "bytes");
  const FileOpened reader = files_->openRead("w.dat");
  const unsigned char byte = 'x';
  // The handle itself is good and the file may be written; the fault comes only from the way the
  // handle was opened.
  EXPECT_EQ(files_->write(reader.handle, &byte, 1).fault, FileFault::AccessError);
  files_->close(reader.handle);
  const FileHandle written = writer("w.dat");
  unsigned char into[4];
  EXPECT_EQ(files_->read(written, into, sizeof into).fault, FileFault::AccessError);
  files_->close(written);
  // Neither the refused write nor the second open for writing changed the file.
  EXPECT_EQ(read("w.dat"), "bytes");
}

INSTANTIATE_TEST_SUITE_P(
    Files, EveryDoor,
    ::testing::Values(Door{"InMemory",
                           [](const TempFolder&) { return std::make_unique<MemoryFiles>(); }},
                      Door{"Desktop",
                           [](const TempFolder& folder) {
                             return std::make_unique<DesktopFiles>(folder.path().string());
                           }}),
    [](const ::testing::TestParamInfo<Door>& door) { return std::string(door.param.name); });

// ---- The folder in memory ---------------------------------------------------

TEST(MemoryFiles, HasNoFoldersInsideAndNothingOnDisk) {
  MemoryFiles files;
  for (const char* name : {"/tmp", "/w.dat", "../w.dat", "sub/w.dat", ".."}) {
    SCOPED_TRACE(name);
    // Only that there is a fault is promised here, not which one, as the names fail for different
    // reasons.
    EXPECT_NE(files.openWrite(name).fault, FileFault::None);
  }
  EXPECT_TRUE(files.names().empty());
  EXPECT_EQ(files.inspect("..").kind, FileKind::Folder);
  files.put("b.dat", "2");
  files.put("a.dat", "1");
  // The names come sorted, not in the order in which the files were put.
  EXPECT_EQ(files.names(), (std::vector<std::string>{"a.dat", "b.dat"}));
  EXPECT_EQ(files.bytes("a.dat"), "1");
  // A file that is not there gives no value, which sets it apart from an empty file.
  EXPECT_EQ(files.bytes("c.dat"), std::nullopt);
  // Two folders in memory share no file.
  MemoryFiles other;
  other.put("a.dat", "1");
  // Name and bytes are equal in both, so the identity must also tell the folders apart.
  EXPECT_FALSE(files.inspect("a.dat").identity == other.inspect("a.dat").identity);
}

TEST(MemoryFiles, AReadOnlyFileIsReadButNotWritten) {
  MemoryFiles files;
  files.put("r.dat", "kept");
  files.makeReadOnly("r.dat");
  EXPECT_EQ(files.openWrite("r.dat").fault, FileFault::PermissionDenied);
  FileOpened reader = files.openRead("r.dat");
  EXPECT_EQ(reader.fault, FileFault::None);
  files.close(reader.handle);
  EXPECT_EQ(files.bytes("r.dat"), "kept");
}

TEST(MemoryFiles, AFolderWithoutRoomTakesWhatFitsThenIsFullUntilSomethingIsCut) {
  MemoryFiles files;
  files.limitRoom(5);
  const FileOpened opened = files.openWrite("w.dat");
  const std::string bytes = "abcdefgh";
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // A write that fits in part reports its 5 bytes and no fault. Only the next one, which can place
  // nothing, reports the full disk, so a caller must look at the count as well as the fault.
  Transfer sent = files.write(opened.handle, data, bytes.size());
  EXPECT_EQ(sent.fault, FileFault::None);
  EXPECT_EQ(sent.bytes, 5u);
  sent = files.write(opened.handle, data, 1);
  EXPECT_EQ(sent.fault, FileFault::DiskFull);
  EXPECT_EQ(sent.bytes, 0u);
  // Cutting two bytes gives their room back.
  EXPECT_EQ(files.truncate(opened.handle, 3), FileFault::None);
  // Offers "fgh" to the two bytes that were freed. "fg" goes in at the cut after "abc", which
  // makes "abcfg".
  sent = files.write(opened.handle, data + 5, 3);
  EXPECT_EQ(sent.bytes, 2u);
  files.close(opened.handle);
  EXPECT_EQ(files.bytes("w.dat"), "abcfg");
}

// ---- A file written a whole line at a time ----------------------------------

TEST(FileWriter, ALineThatTheDiskCutIsTakenBackSoTheFileEndsWithItsLastWholeLine) {
  struct Case {
    std::size_t room;
    std::vector<std::string> lines;
    std::vector<FileFault> faults;  // one for each line
    std::string file;
  };
  const FileFault ok = FileFault::None;
  const FileFault full = FileFault::DiskFull;
  // With room 8 the first line takes 5 and the second gets only "efg" in before the disk is full;
  // those 3 bytes are cut off again. With room 7, "ef" is taken back, "i\n" then fills the 2 free
  // bytes, and "j\n" finds none.
  const std::vector<Case> cases = {
      {100, {"abcd\n", "efgh\n"}, {ok, ok}, "abcd\nefgh\n"},
      {10, {"abcd\n", "efgh\n", "ijkl\n"}, {ok, ok, full}, "abcd\nefgh\n"},
      {5, {"abcd\n", "efgh\n"}, {ok, full}, "abcd\n"},
      {8, {"abcd\n", "efgh\n"}, {ok, full}, "abcd\n"},
      {0, {"abcd\n"}, {full}, ""},
      // The room of the line taken back is free again for a shorter one.
      {7, {"abcd\n", "efgh\n", "i\n", "j\n"}, {ok, full, ok, full}, "abcd\ni\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + ", " + std::to_string(c.lines.size()) +
                 " lines");
    MemoryFiles files;
    files.limitRoom(c.room);
    FileWriter writer;
    ASSERT_EQ(writer.open(files, "w.dat", {}), FileFault::None);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(writer.writeLine(c.lines[i]), c.faults[i]) << c.lines[i];
    // The fault was already reported by the line that met it; closing does not report it again.
    EXPECT_EQ(writer.close(), FileFault::None);
    EXPECT_EQ(files.bytes("w.dat"), c.file);
  }
}

TEST(FileWriter, KeepsAFilesBytesUntilItIsEmptiedAndHoldsItMeanwhile) {
  MemoryFiles files;
  files.put("w.dat", "old\n");
  FileWriter writer;
  ASSERT_EQ(writer.open(files, "w.dat", {}), FileFault::None);
  EXPECT_EQ(files.bytes("w.dat"), "old\n");
  FileWriter second;
  EXPECT_EQ(second.open(files, "w.dat", {}), FileFault::AlreadyOpen);
  // A refused open leaves the writer closed, so the same object can be opened later, as the end of
  // this test does.
  EXPECT_FALSE(second.isOpen());
  // Opening alone left the old line in place; this is the step that drops it, and it must come
  // before the first line is written.
  EXPECT_EQ(writer.empty(), FileFault::None);
  EXPECT_EQ(writer.writeLine("new\n"), FileFault::None);
  EXPECT_EQ(files.bytes("w.dat"), "new\n");
  writer.close();
  EXPECT_EQ(second.open(files, "w.dat", {}), FileFault::None);
}

// A file with no room yet, as a FIFO whose reader is slow: a few writes would
// wait, and each takes part of the line when it goes.
class SlowFiles : public MemoryFiles {
 public:
  explicit SlowFiles(int waits) : waits_(waits) {}
  // The first calls take nothing and say that they would wait; after them each call takes at most
  // 2 bytes. A line of 13 bytes thus needs seven more writes, and the writer must go on from where
  // the last one stopped.
  Transfer write(FileHandle file, const unsigned char* bytes, std::size_t size) override {
    if (waits_ > 0) {
      --waits_;
      return {0, FileFault::None, true};
    }
    return MemoryFiles::write(file, bytes, std::min<std::size_t>(size, 2));
  }
  // Counts instead of sleeping, so the test takes no time.
  void waitReady(FileHandle, bool forWriting) override {
    EXPECT_TRUE(forWriting);
    ++slept;
  }
  int slept = 0;

 private:
  int waits_;
};

// The break check is a lambda without captures and gets a null context, so it reaches the count
// and the files through these two variables.
int breakChecks = 0;
// Points at a local of the test that sets it, and is good only while that test runs.
SlowFiles* slowFiles = nullptr;

TEST(FileWriter, WaitsForRoomWithABreakCheckBeforeEverySleep) {
  SlowFiles files(3);
  slowFiles = &files;
  // Set back here so that a repeated run in the same process starts from nought.
  breakChecks = 0;
  FileWriter writer;
  // Each check comes before its sleep: one more check than sleeps so far.
  const BreakChecks checks{nullptr, [] {
                             ++breakChecks;
                             // Holds as 1 = 0 + 1, then 2 = 1 + 1, then 3 = 2 + 1. Were the sleep
                             // first, the first check would compare 1 with 2.
                             EXPECT_EQ(breakChecks, slowFiles->slept + 1);
                           }};
  ASSERT_EQ(writer.open(files, "w.dat", checks), FileFault::None);
  EXPECT_EQ(writer.writeLine("a whole line\n"), FileFault::None);
  EXPECT_EQ(files.slept, 3);
  EXPECT_EQ(breakChecks, 3);
  EXPECT_EQ(files.bytes("w.dat"), "a whole line\n");
  writer.close();
}

// ---- Recordings refused before any window -----------------------------------

struct Refusal {
  const char* what;
  std::function<void(TempFolder&)> make;  // what the folder holds
  bool record;                            // --record, or else --replay
  // Relative to the test's folder, or absolute for a device of the system; expectRefused tells
  // them apart by the leading slash.
  std::string path;
  std::string error;
};

const std::string HEADER = "guyworld recording\n";

std::vector<Refusal> refusals() {
  const auto sub = [](TempFolder& f) { std::filesystem::create_directory(f.path() / "sub"); };
  const auto nothing = [](TempFolder&) {};
  return {
      {"a folder to record in", sub, true, "sub", "sub is a folder, not a file to record in"},
      {"a device to record in", nothing, true, "/dev/zero",
       "/dev/zero is a device or a FIFO, not a file to record in"},
      {"a folder that is not there", nothing, true, "nowhere/game.rec",
       "cannot write the recording nowhere/game.rec: its folder does not exist"},
      {"a World to record in", [](TempFolder& f) { f.write("w.dat", " 1 \r\n"); }, true, "w.dat",
       "w.dat is not a recording; it is not written over"},
      {"a folder to replay", sub, false, "sub", "sub is a folder, not a recording"},
      {"a device to replay", nothing, false, "/dev/zero",
       "/dev/zero is a device or a FIFO, not a recording"},
      {"a missing recording", nothing, false, "game.rec",
       "cannot read the recording game.rec: there is no such file"},
      {"a recording too large",
       [](TempFolder& f) {
         std::string text = HEADER;
         // Stops at the first length above the limit, at most 10 bytes over it. The lines are
         // short, so that size is the only reason to refuse.
         while (text.size() <= LARGEST_RECORDING)
           text += "key Space\n";
         f.write("game.rec", text);
       },
       false, "game.rec", "game.rec: it is larger than 4 MiB, more than any recording"},
      {"a line too long",
       [](TempFolder& f) {
         // At ten million bytes this file is over the 4 MiB limit as well, yet the message
         // expected is the one about the line.
         f.write("game.rec", HEADER + "key " + std::string(10000000, 'a') + "\n");
       },
       false, "game.rec", "game.rec: line 2 is too long"},
      {"a line that is no entry",
       [](TempFolder& f) {
         // The escape ends before the j, which is no hex digit, so the line starts with the single
         // byte 1. The message shows the line's first 60 bytes, 1 + 5 + 54, with that byte spelled
         // out as \x01, and then three dots.
         f.write("game.rec", HEADER + "key 1\n\x01jump " + std::string(70, 'x') + "\n");
       },
       false, "game.rec",
       "game.rec: line 3 is not an entry of a recording: \\x01jump " + std::string(54, 'x') +
           "..."},
  };
}

// Refused before anything is written, with its one line; the folder as it was.
void expectRefused(const Refusal& refusal) {
  SCOPED_TRACE(refusal.what);
  TempFolder folder;
  refusal.make(folder);
  // Joining an absolute path gives that path alone, so for a device this is not inside the folder.
  // The checks on the folder leave such paths out.
  const std::filesystem::path local = folder.path() / refusal.path;
  const bool existed = refusal.path.front() != '/' && std::filesystem::exists(local);
  // Only a regular file is read for comparison: a folder has no bytes, and reading a FIFO without
  // a writer would block.
  const std::string before = existed && std::filesystem::is_regular_file(local)
                                 ? folder.read(refusal.path)
                                 : std::string();
  SessionOptions options;
  (refusal.record ? options.recordPath : options.replayPath) = refusal.path;
  Session session(folder.files());
  std::string error;
  EXPECT_FALSE(session.prepare(options, error));
  EXPECT_EQ(error, refusal.error);
  // Holds even where the refused line contains control bytes, since the message spells them out.
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // Nothing made, nothing changed.
  if (refusal.path.front() == '/') return;
  EXPECT_EQ(std::filesystem::exists(local), existed);
  if (existed && std::filesystem::is_regular_file(local)) {
    EXPECT_EQ(folder.read(refusal.path), before);
  }
}

TEST(Refusals, ARecordingThatCannotBeWrittenOrPlayedIsRefusedWithOneMessage) {
  for (const Refusal& refusal : refusals())
    expectRefused(refusal);
}

// Apart: the WebAssembly build's file system layer makes no FIFOs.
TEST(Refusals, AFifoIsNeitherRecordedInNorPlayed) {
  // The ASSERT leaves only this lambda, not the test that calls it.
  const auto fifo = [](TempFolder& f) { ASSERT_EQ(mkfifo((f / "pipe").c_str(), 0644), 0); };
  const std::vector<Refusal> fifos = {
      {"a FIFO to record in", fifo, true, "pipe",
       "pipe is a device or a FIFO, not a file to record in"},
      {"a FIFO to replay", fifo, false, "pipe", "pipe is a device or a FIFO, not a recording"},
  };
  for (const Refusal& refusal : fifos)
    expectRefused(refusal);
}

TEST(Refusals, ARecordingThatAnotherWriterHoldsIsLeftAsItIs) {
  TempFolder folder;
  const std::string text = HEADER + "key 1\n";
  folder.write("game.rec", text);
  // Another writer: this program's own, or another's (a lock on the file).
  FileWriter holder;
  // The holder stays open to the end of the test, so the session meets a file that is in use.
  ASSERT_EQ(holder.open(folder.files(), "game.rec", {}), FileFault::None);
  SessionOptions options;
  options.recordPath = "game.rec";
  Session session(folder.files());
  std::string error;
  EXPECT_FALSE(session.prepare(options, error));
  EXPECT_EQ(error,
            "game.rec is being written by another program, or by this one; it is not recorded in");
  EXPECT_EQ(folder.read("game.rec"), text);
}

TEST(Refusals, ARecordingCutInsideItsLastLineIsPlayedUpToItWithOneWarning) {
  MemoryFiles files;
  // The last line has no line end, which is what marks it as cut.
  files.put("game.rec", HEADER + "key 1\nkey Spa");
  Recording recording;
  std::string text;
  std::string error;
  std::string warning;
  // A cut last line is no failure: the call succeeds, and the loss is told in the warning, not in
  // the error.
  ASSERT_TRUE(readRecordingFile(files, "game.rec", recording, text, error, warning)) << error;
  ASSERT_EQ(recording.entries.size(), 1u);
  EXPECT_EQ(recording.entries[0].event.key, "1");
  // The text is given back without the cut piece, so it matches the entries that were read.
  EXPECT_EQ(text, HEADER + "key 1\n");
  EXPECT_EQ(warning,
            "game.rec: line 3 is cut short (the disk was full when it was written?): it is played "
            "up to there");
}

}  // namespace
}  // namespace guyworld
