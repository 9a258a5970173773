/*
 * Checks how InvokeEtherealDecoder finds and starts an external program, with shell stubs in a
 * scratch folder standing in for the analyzer. The fixture points PATH, KORVEX_ETHEREAL and the
 * current folder at that scratch tree and puts them back afterwards. A stub reports through two
 * files, first argv with what it received and then done, and recorded() polls for done so that the
 * tests need not rely on the launch waiting for the program. ScriptedBoxes holds the messages
 * shown: none is expected after a start, one after a failure.
 */
#include "util/VelmoraDLL.h"

#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the value at once, as a later setenv or unsetenv may invalidate the pointer from getenv.
// nullopt keeps an unset variable apart from an empty one.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// nullopt unsets the variable, so one that was absent before the test does not come back as empty.
// The failure test also applies its settings through this.
void restore(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

// Runs with PATH holding only a folder of stubs and the current folder inside a scratch folder.
class AnalyzerLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    root_ = fs::temp_directory_path() / ("korvex-analyzer-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "work" / "sub dir");
    old_path_ = env("PATH");
    old_setting_ = env("KORVEX_ETHEREAL");
    old_cwd_ = fs::current_path();
    ::setenv("PATH", (root_ / "bin").c_str(), 1);
    ::unsetenv("KORVEX_ETHEREAL");
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // Leave the scratch folder before it is deleted, so the process does not stand in a removed
    // folder.
    fs::current_path(old_cwd_);
    restore("PATH", old_path_);
    restore("KORVEX_ETHEREAL", old_setting_);
    fs::remove_all(root_);
  }

  // A stub analyzer that records its argument count and each argument on a line, using shell
  // built-ins only, then marks that it is done.
  fs::path add_stub(const std::string& name) {
    const fs::path stub = root_ / "bin" / name;
    // The shell runs the two redirections in order, so argv is complete once done exists. The
    // temporary stream closes at the end of this statement, so the script is written out before
    // anything can start it.
    std::ofstream(stub) << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' "
                           "\"$a\"; done; } > '"
                        << (root_ / "argv").string() << "'\n: > '" << (root_ / "done").string()
                        << "'\n";
    fs::permissions(stub, fs::perms::owner_all);
    return stub;
  }

  // The argument lines the stub recorded, or nullopt when it did not run within the time.
  std::optional<std::string> recorded(int wait_ms = 5000) {
    for (int waited = 0; !fs::exists(root_ / "done"); waited += 10) {
      if (waited >= wait_ms) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(root_ / "argv");
    std::stringstream ss;
    ss << in.rdbuf();
    // Without this, a second launch in the same test would be answered at once from the first
    // one's argv.
    fs::remove(root_ / "done");
    return ss.str();
  }

  fs::path root_;
  fs::path old_cwd_;
  std::optional<std::string> old_path_, old_setting_;
  testsupport::ScriptedBoxes boxes_;
};

// The count line comes first, so a name split at its blank would record 2 or more instead of 1.
// The folder in front keeps -rf.enc from looking like an option, and $(x) and the quotes must
// arrive unexpanded. None of the files is created, so a launch must not depend on them existing.
TEST_F(AnalyzerLaunch, FileReachesTheAnalyzerAsOneAbsoluteArgument) {
  add_stub("ethereal");
  const std::string work = (root_ / "work").string();
  struct Case {
    std::string file, argument;
  };
  const std::vector<Case> cases = {
      {"cap.enc", work + "/cap.enc"},
      {"sub dir/two words.enc", work + "/sub dir/two words.enc"},
      {"-rf.enc", work + "/-rf.enc"},
      {"it's \"quoted\" $(x) ;*.enc", work + "/it's \"quoted\" $(x) ;*.enc"},
      {"/already/absolute file.enc", "/already/absolute file.enc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InvokeEtherealDecoder(c.file), 1);
    EXPECT_EQ(recorded(), "1\n" + c.argument + "\n") << c.file;
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(AnalyzerLaunch, SettingNamesTheAnalyzer) {
  // The stub is not called ethereal, so falling back to that name would find nothing on this PATH.
  const fs::path stub = add_stub("analyzer-of-choice");
  for (const std::string& setting : {stub.string(), std::string("analyzer-of-choice")}) {
    ::setenv("KORVEX_ETHEREAL", setting.c_str(), 1);
    EXPECT_EQ(InvokeEtherealDecoder("a.enc"), 1);
    EXPECT_EQ(recorded(), "1\n" + (root_ / "work" / "a.enc").string() + "\n") << setting;
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(AnalyzerLaunch, FailuresStartNothingAndShowOneMessage) {
  const fs::path plain = root_ / "bin" / "not-a-program";
  std::ofstream(plain) << "text";
  const fs::path garbage = root_ / "bin" / "garbage";
  std::ofstream(garbage) << "\x01\x02\x03 no program";
  fs::permissions(garbage, fs::perms::owner_all);
  struct Case {
    std::optional<std::string> setting;  // nullopt: none, the PATH holds no analyzer
    std::string message;
  };
  // A missing file in an existing folder and a missing folder give different messages. The last
  // three exist but cannot be run: one has no execute permission, one is a folder and one has no
  // program format.
  const std::vector<Case> cases = {
      {std::nullopt, "The specified file was not found."},
      {(root_ / "bin" / "absent").string(), "The specified file was not found."},
      {std::string("absent-on-path"), "The specified file was not found."},
      {(root_ / "no folder" / "ethereal").string(), "The specified path was not found."},
      {plain.string(), "The .exe file is invalid."},
      {(root_ / "bin").string(), "The .exe file is invalid."},
      {garbage.string(), "The .exe file is invalid."},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    restore("KORVEX_ETHEREAL", c.setting);
    // The result is 1 here just as after a successful start, so only the message box tells the two
    // apart.
    EXPECT_EQ(InvokeEtherealDecoder("cap.enc"), 1);
    ASSERT_EQ(boxes_.shown().size(), 1u) << c.setting.value_or("(none)");
    EXPECT_EQ(boxes_.shown()[0].text, c.message) << c.setting.value_or("(none)");
    EXPECT_EQ(boxes_.shown()[0].buttons, platform::Buttons::Ok);
  }
}

}  // namespace
