// The log window's files and lines, the about box's version texts and the workspace commands,
// without windows.

#include "core/about_texts.h"
#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/local_time.h"
#include "core/mode_switch.h"
#include "core/program_state.h"
#include "core/sys_log_files.h"
#include "core/workspace_commands.h"
#include "core/settings/workspace_folders.h"
#include "core/settings/workspace_index.h"
#include "tests/logwin/program_folder.h"
#include "tests/mainwin/recording_view.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/scripted_boxes.h"
#include "platform/debug_log.h"
#include "platform/wait.h"

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;
using logwintest::kMoment;
using logwintest::ReadFile;
using logwintest::WriteFile;

namespace {

// The program folder is made once for a suite and shared by its tests, so a test that changes
// files others rely on has to put them back. Program state, the fake device and the clock are set
// anew for each test.
class LogCore : public ::testing::Test {
 protected:
  // GoogleTest also runs this for the derived WorkspaceCommands suite, which then gets a newly
  // made folder in the same static variable.
  static void SetUpTestSuite() { folder = logwintest::MakeProgramFolder("logwin-core"); }
  void SetUp() override {
    InitProgramState();
    fakedevice::Reset();
    // With the clock held at kMoment, log lines can be compared as whole strings.
    SetWallClock([] { return kMoment; });
  }
  // The clock override is global, so it must not outlast the test that set it.
  void TearDown() override { SetWallClock({}); }

  static fs::path folder;
  testsupport::ScriptedBoxes boxes;
};
fs::path LogCore::folder;

}  // namespace

// Each newline becomes CRLF and one more CRLF closes the text, so n newlines give n+1 line ends.
// The empty memo therefore still gives one, and the blank line in "one\n\nthree" is kept.
TEST_F(LogCore, LogFileHoldsTheLinesEachEndedByCrLfAndOneMore) {
  struct Case {
    const char* memo;
    const char* file;
  } cases[] = {
      {"", "\r\n"},
      {"one", "one\r\n"},
      {"one\ntwo", "one\r\ntwo\r\n"},
      {"one\n\nthree", "one\r\n\r\nthree\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogFileText(c.memo), c.file) << c.memo;
}

TEST_F(LogCore, DebugLinesAndFileNamesTakeTheFixedDateAndTime) {
  EXPECT_EQ(LogTimeText(), "2011/01/18 12:34:56");
  // The file name takes the same moment without the slashes and colons of the log line. Below,
  // 12:34:56 less 12 h 34 min 50 s leaves 00:00:06, and 17 days before the 18th is the 1st.
  EXPECT_EQ(HourlyLogFileName(kMoment), "20110118 12_34_56.log");
  // Single-digit fields keep their leading zero, so names sort by time.
  EXPECT_EQ(HourlyLogFileName(kMoment - (12 * 3600 + 34 * 60 + 50) - 17 * 86400),
            "20110101 00_00_06.log");
}

TEST_F(LogCore, HourlySaveMakesLogSysAndWritesTheFile) {
  // Only Sys is removed, so the save has to create it inside the existing Log folder. The next
  // test shows that a missing Log folder is an error instead.
  fs::remove_all(folder / "Log" / "Sys");
  ASSERT_TRUE(SaveHourlyLog(folder, "a\nb", kMoment).written());
  EXPECT_EQ(ReadFile(folder / "Log" / "Sys" / "20110118 12_34_56.log"), "a\r\nb\r\n");
  // The same moment again replaces the file.
  ASSERT_TRUE(SaveHourlyLog(folder, "c", kMoment).written());
  EXPECT_EQ(ReadFile(folder / "Log" / "Sys" / "20110118 12_34_56.log"), "c\r\n");
  EXPECT_TRUE(boxes.shown().empty());
}

// The box is the log window's to show; the files only hand it back.
TEST_F(LogCore, HourlySaveWithoutTheLogFolderGivesTheErrorAndWritesNothing) {
  const fs::path bare = folder / "bare";
  fs::create_directories(bare);
  const LogFileOutcome saved = SaveHourlyLog(bare, "a", kMoment);
  // Has to be an ASSERT, because the lines below dereference failure.
  ASSERT_TRUE(saved.failure);
  EXPECT_EQ(saved.failure->text, "Cannot create .\\Log\\Sys directory.");
  EXPECT_EQ(saved.failure->caption, "Error");
  EXPECT_EQ(saved.failure->icon, platform::Icon::Error);
  EXPECT_TRUE(boxes.shown().empty());
  // A failed save must not leave a half-made path behind.
  EXPECT_FALSE(fs::exists(bare / "Log"));
}

TEST_F(LogCore, UnwritableLogFileIsReported) {
  const LogFileOutcome saved = WriteLogFile(folder / "no such folder" / "x.log", "a");
  ASSERT_TRUE(saved.failure);
  // Only the end of the path is searched for, since the scratch folder before it differs from run
  // to run.
  EXPECT_NE(saved.failure->text.find("no such folder/x.log"), std::string::npos);
  EXPECT_EQ(saved.failure->caption, "Error");
  EXPECT_EQ(saved.failure->icon, platform::Icon::Error);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LogCore, LinesReachTheLogOnlyWhileItIsOn) {
  // The log functions are not handed this object, yet their lines come out through its signal, so
  // it must exist before the first line is logged.
  DeviceEvents events;
  std::vector<std::string> lines;
  QObject::connect(&events, &DeviceEvents::logLineAdded,
                   [&lines](const QString& line) { lines.push_back(line.toStdString()); });
  // A line logged while the log is off is dropped, not held back: it does not turn up once
  // DebugLogOn is set.
  AddTimedLogLine(": off");
  DebugLogOn = 1;
  // The time is put directly before the text, so the caller supplies the ": " between them.
  // AddLogLine adds no time at all.
  AddTimedLogLine(": [DEBUG]: on");
  AddLogLine("plain");
  DebugLogOn = 0;
  AddLogLine("off again");
  EXPECT_EQ(lines, (std::vector<std::string>{"2011/01/18 12:34:56: [DEBUG]: on", "plain"}));
}

// The device link's loss lines reach the log window with their own tag, also from the receive
// thread, and only while the log is on.
TEST_F(LogCore, LibraryLinesReachTheLogWithTheirTag) {
  DeviceEvents events;
  std::vector<std::string> lines;
  QObject::connect(&events, &DeviceEvents::logLineAdded,
                   [&lines](const QString& line) { lines.push_back(line.toStdString()); });
  // From here on platform::debug_log feeds the log window. The first message still comes to
  // nothing because DebugLogOn is 0 at that point.
  RouteLibraryLog();
  platform::debug_log("KorvexAPI: 1 received frames dropped by the kernel so far");
  DebugLogOn = 1;
  // A lambda connected without a context object runs directly in the emitting thread, so lines is
  // filled from the receive thread and needs no event loop. The join must come before lines is
  // read.
  std::thread receive(
      [] { platform::debug_log("KorvexAPI: 2 received frames dropped by the kernel so far"); });
  receive.join();
  DebugLogOn = 0;
  // The hook is global and is taken out while events still exists, so later library messages are
  // no longer routed to the log.
  platform::set_debug_log_hook(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "2011/01/18 12:34:56: [LINK]: KorvexAPI: 2 received frames dropped by the "
                       "kernel so far"}));
}

TEST_F(LogCore, GuardedTimerHandlerLogsItsFailureAndShowsNoBox) {
  DeviceEvents events;
  std::vector<std::string> lines;
  QObject::connect(&events, &DeviceEvents::logLineAdded,
                   [&lines](const QString& line) { lines.push_back(line.toStdString()); });
  DebugLogOn = 1;
  bool ran = false;
  // The three calls cover a handler that returns, one that throws a std::exception and one that
  // throws a plain int. The guard must catch both throws; its line names the timer and leaves out
  // the exception's own text.
  RunGuardedTimerHandler("TimerCheatTimer", [&ran] { ran = true; });
  RunGuardedTimerHandler("TimerRefreshCounterTimer", [] { throw std::runtime_error("bad"); });
  RunGuardedTimerHandler("TimerWriteStatisticsToFileTimer", [] { throw 7; });
  DebugLogOn = 0;
  // With the log off the exception must still be swallowed, or it would end this test; only the
  // line is missing.
  RunGuardedTimerHandler("TimerCheatTimer", [] { throw std::runtime_error("unlogged"); });
  EXPECT_TRUE(ran);
  EXPECT_EQ(lines, (std::vector<std::string>{"Access violation: TimerRefreshCounterTimer",
                                             "Access violation: TimerWriteStatisticsToFileTimer"}));
  EXPECT_TRUE(boxes.shown().empty());
}

// A handler that learns of its failure from a result logs the same line, and only while the
// log is on.
TEST_F(LogCore, TimerHandlerFailureFromAResultLogsTheGuardsLine) {
  DeviceEvents events;
  std::vector<std::string> lines;
  QObject::connect(&events, &DeviceEvents::logLineAdded,
                   [&lines](const QString& line) { lines.push_back(line.toStdString()); });
  // The handler fails once with the log on and once with it off, so exactly one line may arrive.
  for (const int on : {1, 0}) {
    DebugLogOn = static_cast<uint16_t>(on);
    LogTimerHandlerFailure("TimerWriteStatisticsToFileTimer");
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Access violation: TimerWriteStatisticsToFileTimer"}));
  EXPECT_TRUE(boxes.shown().empty());
}

// The initialisers give build, major, minor. The build is padded to at least three digits and
// never cut: 7 becomes b007, while 1297 and 65535 stay whole. The short text leaves the build out.
TEST_F(LogCore, FpgaVersionTexts) {
  struct Case {
    BoardStatusRecord::FpgaVersion version;
    const char* short_text;
    const char* full_text;
  } cases[] = {
      {{7, 1, 2}, "v1.2", "v1.2b007"},
      {{7, 2, 3}, "v2.3", "v2.3b007"},
      {{1297, 2, 3}, "v2.3", "v2.3b1297"},
      {{65535, 255, 0}, "v255.0", "v255.0b65535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FpgaShortVersion(c.version), c.short_text);
    EXPECT_EQ(FpgaFullVersion(c.version), c.full_text);
  }
}

TEST_F(LogCore, BoardStatusGivesTheFpgaVersionOfOneReply) {
  // 0x0511 is 1297, a build with two different bytes, so a swapped byte order would show.
  BoardStatus.set(logwintest::BoardStatusBytes(0x0511, 1, 2));
  const BoardStatusRecord::FpgaVersion v = BoardStatus.fpga();
  EXPECT_EQ(v.build, 0x0511);
  EXPECT_EQ(v.major, 1);
  EXPECT_EQ(v.minor, 2);
}

// Save WorkSpace As and Load Default WorkSpace on the program folder.
class WorkspaceCommands : public LogCore {
 protected:
  void SetUp() override {
    // The base comes first because it runs InitProgramState; the workspace set below must be the
    // last word on that state.
    LogCore::SetUp();
    WorkSpaceName.set("user");
    // The workspace folder has the path of its .cfg file without the extension. The commands are
    // given the file, while WorkSpaceDir holds the folder.
    WorkSpaceDir.set((folder / "WorkSpace" / "user").string());
  }
  testsupport::InstantWaiter waiter;
  RecordingView view;
};

TEST_F(WorkspaceCommands, SaveAsDefaultIsRefusedWithItsNote) {
  // The outcome has three forms: a caption when the workspace was saved, a message when it was
  // refused, and neither when there was nothing to do.
  const WorkSpaceSaveOutcome saved = SaveWorkSpaceAs(folder / "WorkSpace" / "default.cfg");
  EXPECT_FALSE(saved.caption);
  ASSERT_TRUE(saved.message);
  EXPECT_EQ(saved.message->text, "default WorkSpace can't be replaced!");
  EXPECT_EQ(saved.message->caption, "Note");
  EXPECT_TRUE(boxes.shown().empty());  // the main window shows it
  EXPECT_EQ(WorkSpaceName.get(), "user");
  EXPECT_FALSE(fs::exists(folder / "WorkSpace" / "default.cfg"));
}

TEST_F(WorkspaceCommands, SaveAsTheCurrentNameDoesNothingSilently) {
  // Choosing user.cfg while "user" is current is the third form: no new caption, no note, and the
  // program stays where it was.
  const WorkSpaceSaveOutcome saved = SaveWorkSpaceAs(folder / "WorkSpace" / "user.cfg");
  EXPECT_FALSE(saved.caption);
  EXPECT_FALSE(saved.message);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(WorkSpaceDir.get(), (folder / "WorkSpace" / "user").string());
}

TEST_F(WorkspaceCommands, SaveAsMovesTheProgramToTheNewWorkspace) {
  const fs::path chosen = folder / "WorkSpace" / "lab2.cfg";
  // The chosen lab2.cfg gives the name lab2 and the folder WorkSpace/lab2, which is filled with
  // its own Config tree. The caption shows the full path of the file.
  const WorkSpaceSaveOutcome saved = SaveWorkSpaceAs(chosen);
  ASSERT_TRUE(saved.caption);
  EXPECT_FALSE(saved.message);
  EXPECT_EQ(*saved.caption, "Korvex Window - " + chosen.string());
  EXPECT_EQ(WorkSpaceName.get(), "lab2");
  EXPECT_EQ(WorkSpaceDir.get(), (folder / "WorkSpace" / "lab2").string());
  EXPECT_TRUE(fs::exists(folder / "WorkSpace" / "lab2" / "Config" / "Filter" / "InitP1.flt"));
  EXPECT_EQ(ReadFile(chosen), "# [Config]\r\nRavikDemoVersion=false\r\n--END--\r\n");
  EXPECT_NE(ReadFile(folder / "WorkSpace" / "workspace.ws").find("LastUser=lab2"),
            std::string::npos);
  // Later tests share this folder, so the new workspace goes and the index names "user" as the
  // last one again.
  fs::remove_all(folder / "WorkSpace" / "lab2");
  fs::remove(chosen);
  settings::SaveWorkspaceIndex(folder, "user");
}

TEST_F(WorkspaceCommands, LoadDefaultAnsweredNoChangesNothing) {
  const fs::path media = folder / "WorkSpace" / "user" / "Config" / "MediaType" / "MediaP1.cfg";
  WriteFile(media, "changed");
  // With a device connected, a switch to TAP would show up as calls on the fake one, so the empty
  // call list below means that none was begun.
  DeviceConnected = 1;
  PortSettings[0].MediaType = {1, 2, 0x01, 0};
  // Cleared beforehand, so that a reset requested by mistake would be seen.
  FilterResetPending[0] = 0;
  boxes.answer(platform::Answer::No);
  EXPECT_FALSE(LoadDefaultWorkSpace(view));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "After loading default configuration, Korvex Window will change to TAP mode.\n"
            "Do you want to continue?");
  EXPECT_EQ(boxes.shown()[0].title, "message");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ReadFile(media), "changed");
  EXPECT_EQ(PortSettings[0].MediaType.MediaType, 2);
  EXPECT_EQ(FilterResetPending[0], 0);
  EXPECT_TRUE(fakedevice::Calls().empty());
  EXPECT_TRUE(view.events.empty());
}

TEST_F(WorkspaceCommands, LoadDefaultAnsweredYesRestoresTheFactoryFilesAndSwitchesToTap) {
  const fs::path config = folder / "WorkSpace" / "user" / "Config";
  const fs::path factory = folder / "WorkSpace" / "default" / "Config";
  WriteFile(config / "MediaType" / "MediaP1.cfg", "changed");
  // Unlike the media file, CapOption.cfg is not restored: the text written here must survive the
  // command.
  WriteFile(config / "System" / "CapOption.cfg", "kept");
  DeviceConnected = 1;
  // Starting in PG makes the change to TAP visible in CurrentMode.
  CurrentMode = ModePg;
  PortSettings[0].MediaType = {1, 2, 0x01, 0};
  FilterResetPending[0] = FilterResetPending[1] = 0;
  boxes.answer(platform::Answer::Yes);
  EXPECT_TRUE(LoadDefaultWorkSpace(view));
  EXPECT_EQ(ReadFile(config / "MediaType" / "MediaP1.cfg"),
            ReadFile(factory / "MediaType" / "MediaP1.cfg"));
  EXPECT_EQ(ReadFile(config / "System" / "CapOption.cfg"), "kept");
  EXPECT_EQ(FilterResetPending[0], 1);
  EXPECT_EQ(FilterResetPending[1], 1);
  EXPECT_EQ(int(CurrentMode), int(ModeTap));
  // Only the last two calls matter here: port 1 and then port 2 get type 7 with 0x0F, replacing
  // the 2 and 0x01 stored for the first port above.
  const auto calls = fakedevice::Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "Ravik_LC_SetMediaType(2,7,0x0F)");
  EXPECT_EQ(calls[calls.size() - 2], "Ravik_LC_SetMediaType(1,7,0x0F)");
  // The command left this file alone, so the test itself puts the factory copy back for those that
  // follow.
  fs::copy_file(factory / "System" / "CapOption.cfg", config / "System" / "CapOption.cfg",
                fs::copy_options::overwrite_existing);
}

TEST_F(WorkspaceCommands, LoadDefaultDuringASwitchIsIgnored) {
  // Ctrl+L pressed while a switch to PG waits: its TAP switch could not run, so nothing of the
  // command may happen, question included.
  const fs::path media = folder / "WorkSpace" / "user" / "Config" / "MediaType" / "MediaP1.cfg";
  const std::string before = ReadFile(media);
  WriteFile(media, "changed");
  DeviceConnected = 1;
  CurrentMode = ModeTap;
  FilterResetPending[0] = 0;
  // Yes is queued so that a command that did ask would go on to restore the file and be caught by
  // the checks below.
  boxes.answer(platform::Answer::Yes);
  // Starts as true, so the test also fails if the hook is never called during the switch.
  bool loaded = true;
  bool asked = false;
  // The hook runs inside SwitchToPgMode while it waits. The flag is set before the command is
  // called, so a further pump, even one from within the command, returns at once.
  platform::set_pump_hook([&] {
    if (asked) return;
    asked = true;
    loaded = LoadDefaultWorkSpace(view);
  });
  SwitchToPgMode(view);
  // The hook refers to locals of this test, so it must be gone before they are.
  platform::set_pump_hook(nullptr);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(ReadFile(media), "changed");
  EXPECT_EQ(FilterResetPending[0], 0);
  // The ignored command must not disturb the switch under way, which still ends in PG.
  EXPECT_EQ(int(CurrentMode), int(ModePg));
  WriteFile(media, before);
}
