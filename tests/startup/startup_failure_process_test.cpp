// The built main program started as a user starts it, in a run without a person (the screenshot
// setting, as make run uses it without a display): every start that ends early prints its box on
// stderr instead of waiting for ever, says the cause and the remedy, and ends with the status
// that says why.

#include "platform/single_instance.h"
#include "tests/support/run_tool.h"
#include "tests/support/veth_pair.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class EarlyEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kvx-startup-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(fs::path(KORVEX_BIN_DIR) / "WorkSpace", folder_ / "WorkSpace",
             fs::copy_options::recursive);
    // Readable and writable by the unprivileged user of the rights case too.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(folder_, fs::perms::all, fs::perm_options::add);
    previous_dir_ = fs::current_path();
    fs::current_path(folder_);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("KORVEX_SCREENSHOT", (folder_ / "shot.png").c_str(), 1);
    // A runtime folder of this case's own: the single-instance lock of a program that another
    // case starts at the same time is not this case's "other copy".
    fs::create_directories(folder_ / "run");
    fs::permissions(folder_ / "run", fs::perms::all, fs::perm_options::add);
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(previous_dir_);
    fs::remove_all(folder_);
    ::unsetenv("KORVEX_SCREENSHOT");
    ::unsetenv("KORVEX_ADAPTER");
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  // The program under `prefix` (a time limit and, for one case, another user); a box that waited
  // for an answer would run into the limit (status 124).
  testsupport::ToolResult run(std::vector<std::string> prefix = {}) {
    std::vector<std::string> argv = {"/usr/bin/timeout", "30"};
    argv.insert(argv.end(), prefix.begin(), prefix.end());
    argv.push_back(std::string(KORVEX_BIN_DIR) + "/RavikAP");
    return testsupport::run_tool(argv);
  }
  static void expect_says(const testsupport::ToolResult& r, const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
      EXPECT_NE(r.output.find(t), std::string::npos) << t << "\n" << r.output;
  }

  fs::path folder_, previous_dir_;
};

TEST_F(EarlyEnd, ASecondCopyPrintsItsBoxAndEndsWithStatus4) {
  platform::InstanceLock running;
  ASSERT_TRUE(running.acquire("Korvex Window"));
  const auto r = run();
  EXPECT_EQ(r.status, 4) << r.output;
  expect_says(r, {"[message] Korvex Window already exists!"});
}

TEST_F(EarlyEnd, NoTesterAdapterNamesTheAdaptersLookedAtAndTheSetting) {
  ::setenv("KORVEX_ADAPTER", "kvx-no-such-if", 1);
  const auto r = run();
  EXPECT_EQ(r.status, 6) << r.output;
  expect_says(r, {"[Warning] Korvex not detected! Please check again!",
                  "KORVEX_ADAPTER names the adapter \"kvx-no-such-if\"", "lo (", "ip link"});
}

TEST_F(EarlyEnd, WithoutTheCaptureRightsTheSetcapLineIsGiven) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the program as another user";
  ::setenv("KORVEX_ADAPTER", "lo", 1);
  const auto r = run({"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                      "--inh-caps=-all", "--bounding-set=-net_raw,-net_admin"});
  EXPECT_EQ(r.status, 7) << r.output;
  expect_says(r, {"[Warning] Unable to connect to Korvex! Please check again!",
                  "The adapter cannot be opened for raw frames: lo:", "capture rights",
                  "sudo setcap cap_net_raw+ep " + std::string(KORVEX_BIN_DIR) + "/RavikAP"});
}

TEST_F(EarlyEnd, ASilentTesterIsSaidToNotAnswer) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair pair;  // no simulator on its far end
  ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
  const auto r = run();
  EXPECT_EQ(r.status, 8) << r.output;
  expect_says(r, {"[Warning] Unable to connect to Korvex! Please check again!",
                  "The tester does not answer on the adapter " + pair.host_end()});
}

TEST(ProgramStatusWords, EachEarlyEndIsSaidInWords) {
  const std::string script = std::string(KORVEX_SOURCE_DIR) + "/sim/program_status.sh";
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "ended normally"},        {4, "another RavikAP of this user is running"},
      {6, "adapter was not found"}, {7, "capture rights"},
      {8, "does not answer"},       {134, "killed by signal 6"}};
  for (const auto& [status, words] : cases) {
    const auto r = testsupport::run_tool({"/bin/bash", script, std::to_string(status)});
    EXPECT_EQ(r.status, status == 1 ? 0 : status) << status;
    EXPECT_NE(r.output.find(words), std::string::npos) << status << ": " << r.output;
  }
}

}  // namespace
