/*
 * Checks the auto-reset event, the waits that keep the interface pumping, the input and message
 * boxes, the starting of programs and the settings read from the environment. The pump hook
 * outlives a test, so a test that sets one capturing its locals clears it again before they go.
 * The box tests script their answers through an object whose scope bounds the script. The process
 * tests put a stub folder first on PATH, start a script and poll for the file it renames into
 * place. Timing checks take the requested length as the lower bound and leave wide room above it.
 */
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/wait.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

TEST(AutoResetEvent, SignalIsConsumedByOneWait) {
  platform::AutoResetEvent ev;
  ev.set();
  EXPECT_TRUE(ev.wait_for(0));
  // The first wait has taken the signal, so a second one with no time to wait finds nothing.
  EXPECT_FALSE(ev.wait_for(0));
  ev.set();
  // reset() drops a signal nobody has taken yet, which try_take() then shows without waiting.
  ev.reset();
  EXPECT_FALSE(ev.try_take());
}

TEST(AutoResetEvent, WakesWaiterFromOtherThread) {
  platform::AutoResetEvent ev;
  std::thread t([&] {
    // The pause gives the main thread time to be inside wait_for. Should set() still come first,
    // the signal is kept and the wait succeeds all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ev.set();
  });
  EXPECT_TRUE(ev.wait_for(2000));
  // The thread refers to ev, so it must have ended before ev goes out of scope.
  t.join();
}

TEST(PumpingWaiter, PumpsWhileWaitingAndTimesOut) {
  int pumps = 0;
  platform::set_pump_hook([&] { ++pumps; });
  platform::AutoResetEvent ev;
  const uint64_t start = platform::tick_ms();
  EXPECT_FALSE(platform::waiter().wait_event(ev, 100));
  const uint64_t took = platform::tick_ms() - start;
  platform::set_pump_hook(nullptr);
  EXPECT_GE(took, 100u);
  EXPECT_LT(took, 1000u);
  EXPECT_GE(pumps, 5);  // a 5 ms slice keeps the interface responsive
}

TEST(PumpingWaiter, EventSetFromThePumpEndsTheWait) {
  platform::AutoResetEvent ev;
  // The event is set on the waiting thread itself, from inside the pump. The wait has to look at
  // the event again after pumping, or it would run to its full 5000 ms.
  platform::set_pump_hook([&] { ev.set(); });
  const uint64_t start = platform::tick_ms();
  EXPECT_TRUE(platform::waiter().wait_event(ev, 5000));
  platform::set_pump_hook(nullptr);
  EXPECT_LT(platform::tick_ms() - start, 1000u);
}

// A device sequence's commands are answered in microseconds: a run of such waits pumps once a
// slice, not once a wait, and a wait after a quiet slice pumps first.
TEST(PumpingWaiter, ARunOfShortWaitsPumpsOnceASlice) {
  int pumps = 0;
  platform::set_pump_hook([&] { ++pumps; });
  platform::AutoResetEvent ev;
  // Longer than a 5 ms slice, so a pump is due when the run begins. Without it the 2000 waits
  // could all fall inside a slice begun by an earlier test and pump not at all.
  std::this_thread::sleep_for(std::chrono::milliseconds(6));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) {
    ev.set();
    EXPECT_TRUE(platform::waiter().wait_event(ev, 1000));
  }
  const auto took_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  EXPECT_GE(pumps, 1);
  // A run of 12 ms may pump 12 / 5 + 2 = 4 times. The 2 covers the pump due at the start and the
  // part of a slice lost in the integer division.
  EXPECT_LE(pumps, took_ms.count() / 5 + 2) << took_ms.count() << " ms";
  std::this_thread::sleep_for(std::chrono::milliseconds(6));
  const int before = pumps;
  ev.set();
  EXPECT_TRUE(platform::waiter().wait_event(ev, 1000));
  // Exactly one pump, although the event was set before the wait began: a signal that is already
  // there does not skip a pump that is due.
  EXPECT_EQ(pumps, before + 1);
  platform::set_pump_hook(nullptr);
}

TEST(PumpingWaiter, DelayLastsItsLength) {
  int pumps = 0;
  platform::set_pump_hook([&] { ++pumps; });
  const uint64_t start = platform::tick_ms();
  platform::waiter().delay(60);
  platform::set_pump_hook(nullptr);
  EXPECT_GE(platform::tick_ms() - start, 60u);
  EXPECT_GT(pumps, 1);
}

TEST(InputBox, ScriptedAnswersThenOkWithTheText) {
  {
    testsupport::ScriptedInputs inputs;
    // One answer is scripted. The first call takes it, text included, even though it is not OK;
    // the second finds the script used up and gets OK with its own starting text, 20.
    inputs.answer(false, "typed");
    const platform::InputBoxAnswer first = platform::input_box("Title", "Prompt", "16");
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.text, "typed");
    const platform::InputBoxAnswer second = platform::input_box("T2", "P2", "20");
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.text, "20");
    ASSERT_EQ(inputs.shown().size(), 2u);
    EXPECT_EQ(inputs.shown()[0].title, "Title");
    EXPECT_EQ(inputs.shown()[0].prompt, "Prompt");
    EXPECT_EQ(inputs.shown()[0].text, "16");
  }
  // Without a hook: OK and the text as it was.
  const platform::InputBoxAnswer none = platform::input_box("T", "P", "x");
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.text, "x");
}

TEST(MessageBox, ScriptedAnswersThenFirstButton) {
  testsupport::ScriptedBoxes boxes;
  // Only the first box has a scripted answer. The second falls back to the first button of its
  // set, which is Yes for YesNo.
  boxes.answer(platform::Answer::Cancel);
  EXPECT_EQ(platform::message_box("Sure?", "Warning", platform::Buttons::OkCancel),
            platform::Answer::Cancel);
  EXPECT_EQ(platform::message_box("Again?", "Warning", platform::Buttons::YesNo),
            platform::Answer::Yes);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "Sure?");
  EXPECT_EQ(boxes.shown()[1].title, "Warning");
}

TEST(MessageBox, DefaultAnswerIsFirstButton) {
  struct Case {
    platform::Buttons buttons;
    platform::Answer answer;
  };
  for (const Case c : {Case{platform::Buttons::Ok, platform::Answer::Ok},
                       Case{platform::Buttons::OkCancel, platform::Answer::Ok},
                       Case{platform::Buttons::YesNo, platform::Answer::Yes},
                       Case{platform::Buttons::YesNoCancel, platform::Answer::Yes},
                       Case{platform::Buttons::RetryCancel, platform::Answer::Retry},
                       Case{platform::Buttons::AbortRetryIgnore, platform::Answer::Abort}})
    EXPECT_EQ(platform::default_answer(c.buttons), c.answer);
}

// Gives each test a folder of its own, named after the process id so that test programs running
// side by side do not meet, with a stub program in it that PATH finds first.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("korvex-proc-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // A stub program that writes each argument on a line of its own.
    stub_ = dir_ / "stub-prog";
    // The stub writes to a .tmp name and then renames it, so argv.txt exists only once it is
    // complete and the polling reader never sees half of it.
    std::ofstream(stub_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                         << (dir_ / "argv.txt").string() << ".tmp\"\nmv \""
                         << (dir_ / "argv.txt").string() << ".tmp\" \""
                         << (dir_ / "argv.txt").string() << "\"\n";
    fs::permissions(stub_, fs::perms::owner_all);
    // Kept for TearDown, because PATH belongs to the whole process and later tests would otherwise
    // search a deleted folder.
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(dir_);
  }
  std::string wait_for_argv() {
    const fs::path out = dir_ / "argv.txt";
    // Gives up after 500 steps of 10 ms, about five seconds. The text is then empty, so a program
    // that never ran fails the comparison instead of hanging the test.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_, stub_;
  std::string old_path_;
};

TEST_F(ProcessTest, FindsProgramOnPath) {
  auto found = platform::find_on_path("stub-prog");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, stub_.string());
  EXPECT_FALSE(platform::find_on_path("no-such-program-korvex"));
  EXPECT_FALSE(platform::find_on_path("../stub-prog"));
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchanged) {
  // Blanks, quotes, a semicolon, $(x) and * would be split or expanded by a shell on the way. The
  // stub prints one line per argument, so the two arguments must come back as exactly two lines.
  const std::string tricky = "-a file; with 'quotes' and \"double\" $(x) *";
  ASSERT_TRUE(platform::start_program("stub-prog", {tricky, "two words"}));
  EXPECT_EQ(wait_for_argv(), tricky + "\ntwo words\n");
}

// A descriptor of ours, close-on-exec or not, never reaches the program started.
TEST_F(ProcessTest, ProgramInheritsOnlyStandardDescriptors) {
  const fs::path probe = dir_ / "fd-probe";
  const fs::path out = dir_ / "fds.txt";
  std::ofstream(probe) << "#!/bin/sh\nif [ -e /proc/$$/fd/57 ]; then s=open; else s=closed; fi\n"
                       << "echo $s > \"" << out.string() << ".tmp\"\nmv \"" << out.string()
                       << ".tmp\" \"" << out.string() << "\"\n";
  fs::permissions(probe, fs::perms::owner_all);
  const int plain = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(plain, 0);
  // dup2 leaves close-on-exec off on the copy, so 57 would pass to the child unless start_program
  // keeps it back. The fixed number lets the script look for it under /proc.
  ASSERT_EQ(::dup2(plain, 57), 57);  // inheritable, as libpcap leaves its socket
  ASSERT_TRUE(platform::start_program(probe.string(), {}));
  // Both descriptors stay open until the probe has answered; closed any earlier, they could make
  // it report closed for the wrong reason.
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::close(57);
  ::close(plain);
  std::ifstream in(out);
  std::string state;
  in >> state;
  EXPECT_EQ(state, "closed");
}

TEST_F(ProcessTest, MissingProgramIsReported) {
  std::string error;
  // A bare name goes through the search on PATH and fails there; the path in the second call names
  // a file directly that does not exist.
  EXPECT_FALSE(platform::start_program("no-such-program-korvex", {}, &error));
  EXPECT_NE(error.find("not found"), std::string::npos);
  EXPECT_FALSE(platform::start_program((dir_ / "absent").string(), {}, &error));
  EXPECT_FALSE(error.empty());
}

TEST(Settings, ReadFromEnvironment) {
  ::setenv("KORVEX_TESTVALUE", "eth7", 1);
  // The name is given in lower case and read from the variable in upper case behind the KORVEX_
  // prefix.
  EXPECT_EQ(platform::setting("testvalue").value_or(""), "eth7");
  ::setenv("KORVEX_TESTVALUE", "", 1);
  // A variable that is set but empty counts as no setting.
  EXPECT_FALSE(platform::setting("testvalue"));
  ::unsetenv("KORVEX_TESTVALUE");
}
