// The built programs' command lines, run as a user runs them from a terminal without a display:
// --help and --version answer and end with status 0 without opening a display or looking for
// the tester; an unknown option ends with status 2.

#include "tests/support/run_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* program;
  std::vector<std::string> args;
  int status;
  std::vector<std::string> says;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.program;
  for (const std::string& a : c.args) *os << " " << a;
}

class CommandLine : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // A program that opened a display here would abort: there is none to open.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // And one that looked for the tester would find this adapter missing and say so.
    ::setenv("KORVEX_ADAPTER", "kvx-no-such-adapter", 1);
  }
};

TEST_P(CommandLine, IsAnsweredWithoutStartingTheProgram) {
  const Case& c = GetParam();
  std::vector<std::string> argv = {std::string(KORVEX_BIN_DIR) + "/" + c.program};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const testsupport::ToolResult run = testsupport::run_tool(argv);
  EXPECT_EQ(run.status, c.status) << run.output;
  for (const std::string& text : c.says)
    EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  EXPECT_EQ(run.output.find("not detected"), std::string::npos) << run.output;
}

const Case kCases[] = {
    {"RavikAP",
     {"--help"},
     0,
     {"Usage: RavikAP", "--language", "KORVEX_ADAPTER", "KORVEX_SCREENSHOT", "setcap"}},
    {"RavikAP", {"-h"}, 0, {"Usage: RavikAP"}},
    {"RavikAP", {"--language=ja", "--help"}, 0, {"KORVEX_ADAPTER"}},
    {"RavikAP", {"--version"}, 0, {"RavikAP v1.5b003", "1.3b002"}},
    {"RavikAP", {"--frobnicate"}, 2, {"unknown option --frobnicate", "Usage: RavikAP"}},
    {"RavikAP", {"--language"}, 2, {"--language needs a value"}},
    {"RavikAP", {"stray"}, 2, {"unknown option stray"}},
    {"KorvexAP", {"--help"}, 0, {"Usage: KorvexAP", "lang.cfg"}},
    {"KorvexAP", {"--version"}, 0, {"KorvexAP v1.5b003"}},
    {"KorvexAP", {"--frobnicate"}, 2, {"unknown option --frobnicate", "Usage: KorvexAP"}},
    {"korvex-sim", {"--help"}, 0, {"Usage: korvex-sim", "--version"}},
    {"korvex-sim", {"--version"}, 0, {"korvex-sim", "v1.5b003"}},
    {"korvex-sim", {"--frobnicate"}, 2, {"unknown option --frobnicate"}},
};

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(kCases));

}  // namespace
