// The core's one reset leaves nothing of an earlier case behind.

#include "core/capture_store.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/shutdown_request.h"
#include "core/tester_contact.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

using namespace appcoretest;

namespace {

// Sums all counters of a port, so one number shows whether any count is left. The test dirties the
// modes, settings, capture, counters, shutdown request, kept work and tester contact, asserts for
// several of them that the change took hold, then resets and compares each with its start value.
// Without those asserts a setup step that did nothing would let the later checks pass.
uint64_t Totals(int port) {
  uint64_t sum = 0;
  for (const uint64_t value : ReadPortCounters(port).totals.Counter) sum += value;
  return sum;
}

}  // namespace

TEST(ProgramReset, EveryPieceOfCoreStateIsAsAtStart) {
  EnsureQtApp();
  const testsupport::TempFolder dir;
  ResetCore(dir.str());
  // Leave something behind in every piece.
  CurrentMode = ModePg;
  CaptureOption = 1;
  WorkSpaceName.set("left over");
  BoardStatus.set({1, 2, 3});
  PortLinkCode[1] = 7;
  PortSettings[0].RxCaptureGUI.FilePath = dir.str();
  PortSettings[0].RxCaptureGUI.FilePrefix = "P";
  StartCapture(1, PgCaptureOn[0]);
  Feed(CapturedFrameReport(1, 0, 5, PatternFrame(64, 1)));
  ASSERT_EQ(ReadCaptureStatus(1).StoredFrames, 1u);
  uint64_t counters[46] = {};
  counters[0] = 9;
  Feed(CounterReport(2, counters, 1000));
  Feed(CounterReport(2, counters, 2000));
  ASSERT_NE(Totals(2), 0u);
  // Taking the request here uses it up, so the same call returning true after the reset shows that
  // it can be taken again.
  ASSERT_TRUE(TakeShutdownRequest());
  // Work kept for the end of the next sequence.
  bool kept_work_ran = false;
  SequenceGuard::RunAfterSequence([&] { kept_work_ran = true; });
  SetCounterReportsExpected(1, true);
  // A time this far ahead makes the tester count as silent, which the reset has to undo.
  CheckTesterContact(UINT64_MAX / 2);
  ASSERT_FALSE(TesterAnswering());

  ResetProgramState();

  EXPECT_EQ(CurrentMode.load(), ModeNotSet);
  EXPECT_EQ(CaptureOption.load(), 0);
  EXPECT_EQ(PgCaptureOn[0].load(), 0);
  EXPECT_EQ(WorkSpaceName.get(), "");
  EXPECT_EQ(WorkSpaceDir.get(), "");
  EXPECT_EQ(BoardStatus.get(), BoardStatusRecord::Bytes{});
  EXPECT_EQ(PortLinkCode[1].load(), 0);
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.FilePrefix, "");
  const CapBufInfo_T info = ReadCaptureStatus(1);
  EXPECT_EQ(info.StoredFrames, 0u);
  EXPECT_EQ(info.SlotIndex, 0u);
  EXPECT_EQ(CapturePageBase(1, 1), CapturePageBase(2, 1));  // no chunk names left
  EXPECT_EQ(Totals(2), 0u);
  EXPECT_TRUE(TakeShutdownRequest());
  EXPECT_FALSE(SequenceGuard::busy());
  { SequenceGuard next; }
  // The guard above has begun and ended a whole sequence, so kept work that survived the reset
  // would have run by now.
  EXPECT_FALSE(kept_work_ran);
  EXPECT_TRUE(TesterAnswering());
  EXPECT_FALSE(CounterReportsExpected(1));
  ResetProgramState();
}
