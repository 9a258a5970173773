// The watch that takes a tester whose counter reports stop for a few report periods as one that
// no longer answers, and a report after that as its return.

#include "core/tester_contact.h"
#include "platform/clock.h"
#include "tests/support/fake_korvexapi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry of a small script that the test plays in order. Start, Stop and Report act on a port
// and their expected value is not read; Check ignores the port and compares the change found at a
// time after_ms ahead of now.
struct Step {
  const char* what;
  enum { Start, Stop, Report, Check } action;
  int port;           // Start, Stop, Report
  uint64_t after_ms;  // Check: this long after the reports or the start
  ContactChange expected;
};

struct ContactCase {
  const char* name;
  std::vector<Step> steps;
};

class TesterContactTest : public ::testing::TestWithParam<ContactCase> {
 protected:
  void SetUp() override {
    fakedevice::Reset();
    // The watch is shared by the whole process, so a loss noted in one case would otherwise carry
    // over into the next.
    ResetTesterContact();
  }
};

TEST_P(TesterContactTest, FollowsTheCounterReports) {
  for (const Step& s : GetParam().steps) {
    switch (s.action) {
      case Step::Start: StartCounterReports(static_cast<uint32_t>(s.port)); break;
      case Step::Stop: StopCounterReports(static_cast<uint32_t>(s.port)); break;
      case Step::Report: NoteCounterReport(s.port); break;
      case Step::Check:
        // The time is handed in instead of waited for, so 60000 ms of silence takes no time to
        // test. Each offset counts from the present moment and they do not add up: a check at 0
        // after one at kTesterSilentAfterMs + 1500 goes back to now.
        EXPECT_EQ(CheckTesterContact(platform::tick_ms() + s.after_ms).change, s.expected)
            << s.what;
        break;
    }
  }
}

using S = Step;
// A change is reported once, so the checks that repeat expect None. Starting the reports again
// after a loss is not enough for Regained; only a Report step brings it.
const ContactCase kCases[] = {
    {"NothingIsExpectedWithoutReportsRunning",
     {{"no reports running", S::Check, 0, 60000, ContactChange::None}}},
    {"AFewPeriodsOfSilenceAreLossThenAReportIsTheReturn",
     {{"", S::Start, 1, 0, {}},
      {"within the periods", S::Check, 0, kTesterSilentAfterMs - 500, ContactChange::None},
      {"past them", S::Check, 0, kTesterSilentAfterMs + 500, ContactChange::Lost},
      {"said once", S::Check, 0, kTesterSilentAfterMs + 1500, ContactChange::None},
      {"", S::Report, 1, 0, {}},
      {"a report after the gap", S::Check, 0, 0, ContactChange::Regained},
      {"said once", S::Check, 0, 0, ContactChange::None}}},
    {"OnePortStillReportingKeepsTheTesterAnswering",
     {{"", S::Start, 1, 0, {}},
      {"", S::Start, 2, 0, {}},
      {"", S::Report, 2, 0, {}},
      {"port B reported just now", S::Check, 0, 1000, ContactChange::None}}},
    {"AStartAfterTheSilenceIsNoReturnButAReportIs",
     {{"", S::Start, 1, 0, {}},
      {"silent", S::Check, 0, kTesterSilentAfterMs + 500, ContactChange::Lost},
      {"", S::Stop, 1, 0, {}},
      {"", S::Start, 1, 0, {}},
      {"started again, nothing came", S::Check, 0, 0, ContactChange::None},
      {"", S::Report, 1, 0, {}},
      {"a report", S::Check, 0, 0, ContactChange::Regained}}},
    {"StoppedReportsAreNotSilence",
     {{"", S::Start, 1, 0, {}},
      {"", S::Stop, 1, 0, {}},
      {"the program stopped them", S::Check, 0, 60000, ContactChange::None}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TesterContactTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContactCase>& c) {
                           // The case name becomes part of the test's name, so GoogleTest needs it
                           // to be unique and made of letters, digits and underscores only.
                           return std::string(c.param.name);
                         });

}  // namespace
