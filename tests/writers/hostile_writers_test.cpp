// Every file the program writes, replaced or appended, with a link or a named pipe planted where
// it goes: a link is never followed (the file it points at stays as it was), a pipe is never
// waited on, and the writer says it did not write.
#include "core/counter_dump.h"
#include "core/program_state.h"
#include "core/sys_log_files.h"
#include "capfile/encio.h"
#include "controls/address_book_file.h"
#include "controls/hex_memo_model.h"
#include "controls/hex_pattern.h"
#include "counters/alarm_log_model.h"
#include "counters/statistics_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/pipe_at_path.h"
#include "tests/support/scripted_boxes.h"
#include "util/VelmoraDLL.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixed, because the alarm and hourly logs take their file names from the time: place and write
// must arrive at the same name.
constexpr std::time_t kMoment = 1300000000;

// One writer: where it writes under the program folder `dir` (its folders made), and the write
// itself, true when it reports the file written.
struct Writer {
  const char* name;
  // Has to run before write, which counts on the folders being there. Both build the path on their
  // own, so a change to one needs the same change in the other.
  std::function<fs::path(const fs::path& dir)> place;
  std::function<bool(const fs::path& dir)> write;
};

// Makes the folders but not the file, leaving its name free for the link or pipe a test plants
// there.
fs::path Made(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return file;
}

// The hex view reports its outcome only in a box.
bool HexMemoSaved(const fs::path& file) {
  // Fresh for this call, so an empty list afterwards means that the save raised no complaint.
  testsupport::ScriptedBoxes boxes;
  const uint8_t bytes[] = {1, 2, 3};
  controls::HexMemoModel model;
  model.EditBuffer(bytes, sizeof bytes);
  model.SaveToFile(file.string());
  return boxes.shown().empty();
}

// One frame, exported at once, as the capture window's export does.
bool EncExported(const fs::path& file) {
  char text[] = "FF FF FF FF FF FF 00 11 22 33 44 55 08 00 ";
  EncFrame_T frame{};
  frame.year = 2011;
  frame.month = 3;
  frame.day = 13;
  frame.daylight = -1;
  frame.text = text;
  // Counts bytes, not characters: the text holds 14 pairs, each followed by a space, 42 characters
  // in all.
  frame.length = 14;
  testsupport::ScriptedBoxes boxes;
  ExportToSnifferENC(&frame, 1, true, file.string(), file.parent_path().string());
  // No box alone does not prove a write. symlink_status looks at the path itself, so a link still
  // standing there does not count as the exported file.
  return boxes.shown().empty() && fs::is_regular_file(fs::symlink_status(file));
}

// Each test below walks this whole table, so a writer added here is tried with a free path, a
// link, a dangling link and a pipe.
std::vector<Writer> Writers() {
  // Static, so the lambda can use it without a capture after this function has returned.
  static const uint8_t pattern[] = {0x0A, 0xFF};
  return {
      {"address book", [](const fs::path& d) { return Made(d / "book" / "list.csv"); },
       [](const fs::path& d) {
         return controls::WriteFileBytes(d / "book" / "list.csv", "Name\r\n");
       }},
      {".vhe pattern", [](const fs::path& d) { return Made(d / "p.vhe"); },
       [](const fs::path& d) { return controls::SaveVheFile((d / "p.vhe").string(), pattern, 2); }},
      {"hex memo", [](const fs::path& d) { return Made(d / "memo.bin"); },
       [](const fs::path& d) { return HexMemoSaved(d / "memo.bin"); }},
      {"pattern file", [](const fs::path& d) { return Made(d / "frames.pat"); },
       [](const fs::path& d) { return Quintrel(nullptr, 0, (d / "frames.pat").string()) == 1; }},
      {"statistics", [](const fs::path& d) { return Made(d / "stat.csv"); },
       [](const fs::path& d) {
         return counters::AppendStatistics(d / "stat.csv", {"001,x"}, true) ==
                counters::AppendResult::Appended;
       }},
      {"alarm log",
       [](const fs::path& d) {
         return Made(d / "Record" / "Alarm" / counters::AlarmFileName(kMoment));
       },
       [](const fs::path& d) {
         testsupport::ScriptedBoxes boxes;
         counters::AlarmFileWriter writer;
         return writer.Append(d, kMoment, {counters::AlarmRow{1, "stamp", "label", "info"}});
       }},
      {"hourly log",
       [](const fs::path& d) { return Made(d / "Log" / "Sys" / HourlyLogFileName(kMoment)); },
       [](const fs::path& d) {
         testsupport::ScriptedBoxes boxes;
         return SaveHourlyLog(d, "a\nb", kMoment).written();
       }},
      {"saved log", [](const fs::path& d) { return Made(d / "saved.log"); },
       [](const fs::path& d) {
         testsupport::ScriptedBoxes boxes;
         return WriteLogFile(d / "saved.log", "a").written();
       }},
      {"counter dump", [](const fs::path& d) { return Made(d / "counter.txt"); },
       [](const fs::path& d) {
         testsupport::ScriptedBoxes boxes;
         // AppDir is shared by the whole process, so each write first points it at the folder of
         // the current test.
         AppDir.set(d.string());
         ::unsetenv("KORVEX_COUNTER_DUMP");
         return WriteCounterDump();
       }},
      {".enc export", [](const fs::path& d) { return Made(d / "cap" / "out.enc"); },
       [](const fs::path& d) { return EncExported(d / "cap" / "out.enc"); }},
      {".enc merge", [](const fs::path& d) { return Made(d / "merged" / "all.enc"); },
       [](const fs::path& d) {
         // The merge needs an input whose name starts with P_, so one is exported first, into a
         // folder apart from the output. If that export fails the result is false, which the link
         // and pipe tests would take for a refusal; the test with nothing planted shows that this
         // step works.
         if (!EncExported(Made(d / "cap" / "P_1.enc"))) return false;
         return MergeEncFile((d / "cap").string(), "P_", (d / "merged" / "all.enc").string()) == 1;
       }},
  };
}

}  // namespace

// The table's writers work where nothing is planted, so the refusals below are theirs.
TEST(HostileWriters, WriteWhereNothingStands) {
  for (const Writer& writer : Writers()) {
    const testsupport::TempFolder dir;
    const fs::path file = writer.place(dir.path());
    EXPECT_TRUE(writer.write(dir.path())) << writer.name;
    // The writer's own report is not enough: a regular file must really stand at the place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << writer.name;
  }
}

TEST(HostileWriters, LinkIsNeverFollowed) {
  for (const Writer& writer : Writers()) {
    const testsupport::TempFolder dir;
    const testsupport::TempFolder elsewhere;
    // The target is in a folder of its own and is made writable for everyone, so its permissions
    // cannot be what stops the write. Its text shows afterwards whether anything went through the
    // link.
    const fs::path target = elsewhere.write("victim", "keep");
    ::chmod(target.c_str(), 0666);
    const fs::path file = writer.place(dir.path());
    fs::create_symlink(target, file);
    EXPECT_FALSE(writer.write(dir.path())) << writer.name;
    EXPECT_EQ(testsupport::ReadFile(target), "keep") << writer.name;
    // The link must survive as well: a writer that swapped it for a regular file would leave the
    // target alone but fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << writer.name;
  }
}

TEST(HostileWriters, DanglingLinkMakesNoFile) {
  for (const Writer& writer : Writers()) {
    const testsupport::TempFolder dir;
    const testsupport::TempFolder elsewhere;
    // Nothing exists at this path. A writer that opened the link and created what was missing
    // would make a file here, outside the program folder.
    const fs::path target = elsewhere.path() / "planted";
    fs::create_symlink(target, writer.place(dir.path()));
    EXPECT_FALSE(writer.write(dir.path())) << writer.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << writer.name;
  }
}

TEST(HostileWriters, PipeIsNeverWaitedOn) {
  for (const Writer& writer : Writers()) {
    const testsupport::TempFolder dir;
    const fs::path file = writer.place(dir.path());
    // Starts as true, so the check at the end also fails if the writer never got to give its
    // answer.
    bool written = true;
    // A plain open for writing would block on a pipe that has no reader, so the writer must return
    // by itself and report that nothing was written.
    EXPECT_TRUE(testsupport::ReturnsPromptlyAtPipe(file.string(), [&] {
      written = writer.write(dir.path());
    })) << writer.name;
    EXPECT_FALSE(written) << writer.name;
  }
}
