// The capture store: slots, chunk numbering, the .dts/.typ lines, bounds and failures.
#include "app/core/capture_chunk_files.h"
#include "app/core/capture_chunk_writer.h"
#include "app/core/capture_store.h"
#include "app/core/device_events.h"
#include "app/core/program_state.h"
#include "tests/appcore/appcore_support.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

using namespace appcoretest;
namespace fs = std::filesystem;

namespace {

std::time_t FixedStart() { return 1295354096; }  // 2011-01-18 12:34:56 UTC

class CaptureStoreTest : public ::testing::Test {
 protected:
  // Both ports write into the one temporary folder, so the prefixes tell their files apart: port
  // 1's second chunk is P_2.dts, P_2.typ and P_2.enc.
  void SetUp() override {
    EnsureQtApp();
    SetCaptureWallClock(&FixedStart);
    ResetCore(dir_.str());
    for (auto& settings : PortSettings) settings.RxCaptureGUI.FilePath = dir_.str();
    PortSettings[0].RxCaptureGUI.FilePrefix = "P";
    PortSettings[1].RxCaptureGUI.FilePrefix = "Q";
  }
  void TearDown() override {
    DeliverQueuedEvents();
    SetCaptureWallClock(nullptr);
  }

  // Ports count from 1, the flags in PgCaptureOn from 0. The mode is set as well as the flag,
  // because a frame is stored only when both allow it.
  void StartPg(int port) {
    CurrentMode = ModePg;
    StartCapture(port, PgCaptureOn[port - 1]);
  }
  // count reports of port with 64-byte frames, stamps stepping by step ticks.
  void FeedPg(int port, int count, uint32_t step = 3) {
    // The status word restarts at 0 with each call while stamp_ runs on, so the first frame fed in
    // a test has status 0 and, at the default step, stamp 1003.
    for (int i = 0; i < count; ++i) {
      stamp_ += step;
      Feed(CapturedFrameReport(port, static_cast<uint16_t>(i), stamp_, PatternFrame(64, 1)));
    }
  }
  fs::path Chunk(const std::string& name) const { return dir_.path() / name; }

  testsupport::TempFolder dir_;
  DeviceEvents events_;
  uint32_t stamp_ = 1000;
};

TEST_F(CaptureStoreTest, ChunksOf500AndTheRestAtStop) {
  StartPg(1);
  FeedPg(1, 1234);
  // 1234 frames are two full chunks of 500 and 234 left over. Full chunks are written while the
  // capture runs, so their files need a wait; the 234 stay in the slots until the stop.
  WaitForChunkFiles(1);
  EXPECT_TRUE(fs::exists(Chunk("P_1.dts")));
  EXPECT_TRUE(fs::exists(Chunk("P_2.enc")));
  EXPECT_FALSE(fs::exists(Chunk("P_3.dts")));
  StopCapture(1, PgCaptureOn[0]);
  EXPECT_EQ(PgCaptureOn[0].load(), 0);
  const size_t expected[] = {500, 500, 234};
  for (int n = 1; n <= 3; ++n) {
    const std::string base = "P_" + std::to_string(n);
    EXPECT_EQ(ReadCrLfLines(Chunk(base + ".dts")).size(), expected[n - 1]) << base;
    EXPECT_EQ(ReadCrLfLines(Chunk(base + ".typ")).size(), expected[n - 1]) << base;
    EXPECT_TRUE(fs::exists(Chunk(base + ".enc"))) << base;
  }
  EXPECT_FALSE(fs::exists(Chunk("P_4.dts")));
  const CapBufInfo_T info = ReadCaptureStatus(1);
  EXPECT_EQ(info.StoredFrames, 1234u);
  EXPECT_EQ(info.ChunkNo, 3u);
  EXPECT_EQ(info.SlotIndex, 0u);
}

TEST_F(CaptureStoreTest, StopRightAfterAFullChunkWritesNothingMore) {
  StartPg(1);
  FeedPg(1, 500);
  // The 500th frame itself closes chunk 1, so the number is 1 before the stop. The stop then finds
  // no frames left and must not create an empty chunk 2.
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 1u);
  StopCapture(1, PgCaptureOn[0]);
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 1u);
  EXPECT_FALSE(fs::exists(Chunk("P_2.dts")));
}

TEST_F(CaptureStoreTest, The501stFrameOpensChunk2) {
  StartPg(1);
  FeedPg(1, 501);
  StopCapture(1, PgCaptureOn[0]);
  ASSERT_EQ(ReadCrLfLines(Chunk("P_2.dts")).size(), 1u);
  // The typ line is the frame's status word: the 501st report carried 500.
  EXPECT_EQ(ReadCrLfLines(Chunk("P_2.typ")), std::vector<std::string>{"500"});
}

TEST_F(CaptureStoreTest, DeltaLinesOfDeviceFrames) {
  StartPg(2);
  const Bytes frame = PatternFrame(60, 0);
  // A tick is 0.4 us. From 21797 to 0xFFFFFFF0 are 4294945483 ticks, or 1717978193.2 us, so a
  // large gap keeps its tenth. A plain 32-bit difference would make the wrap 32 ticks and 12.8 us;
  // the expected line is 12.4.
  const uint32_t stamps[] = {5000, 5003, 5003, 21797, 0xFFFFFFF0u, 0x10};
  for (uint32_t s : stamps) Feed(CapturedFrameReport(2, 0x4001, s, frame));
  StopCapture(2, PgCaptureOn[1]);
  // First frame 0; 3 ticks 1.2 us; equal stamps 0; 16794 ticks 6717.6; then the wrap:
  // 0x10 - 1 - 0xFFFFFFF0 = 31 ticks.
  const std::vector<std::string> dts = {"0", "1.2", "0", "6717.6", "1717978193.2", "12.4"};
  EXPECT_EQ(ReadCrLfLines(Chunk("Q_1.dts")), dts);
  EXPECT_EQ(ReadCrLfLines(Chunk("Q_1.typ")), std::vector<std::string>(6, "16385"));
}

// The reference is printf's %.15g of ticks times 0.4, which drops a trailing .0 and needs no
// exponent at these sizes: 5 ticks give 2, 7 give 2.8 and 2500000 give 1000000.
TEST_F(CaptureStoreTest, DeviceDeltaFormMatchesTheShortestGeneralForm) {
  const uint32_t ticks[] = {0, 1, 2, 3, 4, 5, 7, 10, 16794, 2500000, 123456789, 4294967294u,
                            4294967295u, 999999999, 1000000001};
  for (uint32_t t : ticks) {
    SlotLine line;
    FormatDeviceDelta(t, line);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", t * 0.4);
    EXPECT_EQ(line.view(), expected) << t;
  }
}

TEST_F(CaptureStoreTest, FrameSizeBounds) {
  StartPg(1);
  struct Case {
    size_t captured;
    int trim;  // bytes cut from the end of the report
    bool stored;
  };
  // 2032 bytes is the largest frame stored and 1 the smallest. An empty frame is refused, and so
  // is a 100-byte frame whose report has lost its last byte.
  const Case cases[] = {{2032, 0, true}, {2033, 0, false}, {1, 0, true},
                        {0, 0, false},   {100, 1, false},  {64, 0, true}};
  uint32_t stored = 0;
  for (const Case& c : cases) {
    Bytes report = CapturedFrameReport(1, 0, 7, PatternFrame(c.captured, 9));
    report.resize(report.size() - static_cast<size_t>(c.trim));
    Feed(report);
    if (c.stored) ++stored;
    EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, stored) << c.captured << " trim " << c.trim;
  }
  // Reports too short for their header.
  Bytes header = CapturedFrameReport(1, 0, 7, {});
  header.resize(27);
  Feed(header);
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, stored);
}

TEST_F(CaptureStoreTest, AdapterFramesOfUpTo2032Bytes) {
  CurrentMode = ModeNicB;
  StartCapture(2, NicCaptureOn[1]);
  Feed(PatternFrame(2032, 3));
  Feed(PatternFrame(2033, 3));
  EXPECT_EQ(ReadCaptureStatus(2).StoredFrames, 1u);
}

TEST_F(CaptureStoreTest, FramesWhileTheFlagIsClearAreDropped) {
  CurrentMode = ModePg;
  FeedPg(1, 3);
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 0u);
  StartPg(1);
  FeedPg(2, 3);  // port B's capture is not on
  EXPECT_EQ(ReadCaptureStatus(2).StoredFrames, 0u);
}

TEST_F(CaptureStoreTest, NicCaptureWritesNoTypFile) {
  CurrentMode = ModeNicA;
  StartCapture(1, NicCaptureOn[0]);
  const Bytes frame = PatternFrame(64, 0x40);
  // The time arguments are seconds and microseconds. From 100 s 5 us to 100 s 250 us is 245; back
  // to 99 s 999999 us is -251; on to 102 s is 2000001.
  Feed(frame, 100, 5);
  Feed(frame, 100, 250);
  Feed(frame, 99, 999999);  // the adapter's clock stepped back
  Feed(frame, 102, 0);
  StopCapture(1, NicCaptureOn[0]);
  const std::vector<std::string> dts = {"0", "245", "-251", "2000001"};
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.dts")), dts);
  EXPECT_FALSE(fs::exists(Chunk("P_1.typ")));
  EXPECT_TRUE(fs::exists(Chunk("P_1.enc")));
  // The capture time is the last stamp minus the first, 102 s less 100.000005 s, which is also the
  // sum of the deltas: 245 - 251 + 2000001 = 1999995.
  EXPECT_DOUBLE_EQ(ReadCaptureStatus(1).CaptureTimeUs, 1999995.0);
}

TEST_F(CaptureStoreTest, TapCaptureUsesPortANames) {
  CurrentMode = ModeTap;
  StartCapture(1, TapCaptureOn);
  Feed(PatternFrame(64, 0));
  StopCapture(1, TapCaptureOn);
  EXPECT_TRUE(fs::exists(Chunk("P_1.dts")));
  EXPECT_FALSE(fs::exists(Chunk("Q_1.dts")));
}

TEST_F(CaptureStoreTest, PgModeAdapterFramesAreNotStored) {
  StartPg(1);
  // The tap and adapter flags are both set, yet they do not count without their mode: in ModePg,
  // and with no mode set, a bare adapter frame is dropped.
  TapCaptureOn = 1;
  NicCaptureOn[0] = 1;
  Feed(PatternFrame(64, 0));
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 0u);
  CurrentMode = ModeNotSet;
  Feed(PatternFrame(64, 0));
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 0u);
}

TEST_F(CaptureStoreTest, StartRenumbersFromChunk1) {
  StartPg(1);
  FeedPg(1, 700);
  StopCapture(1, PgCaptureOn[0]);
  // The 700 frames leave chunks 1 and 2 behind. The next start puts the counts, the capture time
  // and the page number back to 0 but keeps the page's file name.
  SetCapturePage(1, 2, "x.enc");
  StartPg(1);
  const CapBufInfo_T info = ReadCaptureStatus(1);
  EXPECT_EQ(info.StoredFrames, 0u);
  EXPECT_EQ(info.ChunkNo, 0u);
  EXPECT_EQ(info.PageNo, 0u);
  EXPECT_EQ(info.PageEncFile, "x.enc");
  EXPECT_EQ(info.CaptureTimeUs, 0.0);
  FeedPg(1, 10);
  StopCapture(1, PgCaptureOn[0]);
  // The old chunk 1 of 500 frames is replaced whole.
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.dts")).size(), 10u);
  // The stamps run on from the first capture, but the first frame of a new one has no predecessor
  // and gets 0.
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.dts"))[0], "0");
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.typ")).size(), 10u);
  // 55 bytes come ahead of the frames, each frame takes 20 more than its 64 bytes, and 6 close the
  // file: 55 + 840 + 6 = 901.
  EXPECT_EQ(fs::file_size(Chunk("P_1.enc")), 55u + 10 * (20 + 64) + 6);
}

TEST_F(CaptureStoreTest, RefusedPrefixWritesNothing) {
  testsupport::ScriptedBoxes boxes;
  fs::create_directory(dir_.path() / "sub");
  for (const char* prefix : {"sub/P", "../P", "..", "a..b"}) {
    PortSettings[0].RxCaptureGUI.FilePrefix = prefix;
    StartPg(1);
    FeedPg(1, 2);
    StopCapture(1, PgCaptureOn[0]);
    // Delivering inside the loop closes each warning before the next run, since failures behind a
    // box still waiting show none of their own. Four prefixes therefore give four boxes.
    DeliverQueuedEvents();
  }
  EXPECT_TRUE(fs::is_empty(dir_.path() / "sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
  ASSERT_EQ(boxes.shown().size(), 4u);
  EXPECT_EQ(boxes.shown()[0].text, "File name or path error!");
  EXPECT_EQ(boxes.shown()[0].title, "Warning");
  EXPECT_EQ(boxes.shown()[0].icon, platform::Icon::Warning);
}

TEST_F(CaptureStoreTest, EncRuleAppliesToTheFileName) {
  testsupport::ScriptedBoxes boxes;
  PortSettings[0].RxCaptureGUI.FilePrefix = "x.enc";
  StartPg(1);
  FeedPg(1, 2);
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_TRUE(fs::exists(Chunk("x.enc_1.dts")));
  EXPECT_TRUE(fs::exists(Chunk("x.enc_1.typ")));
  // Only the .enc file is refused when the prefix already holds .enc; the .dts and .typ files of
  // the same chunk are still written.
  EXPECT_FALSE(fs::exists(Chunk("x.enc_1.enc")));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "File name or path error!");
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 1u);  // the number is used up

  // A folder whose name holds ".enc" is the user's choice and works.
  const fs::path folder = dir_.path() / "caps.enc";
  fs::create_directory(folder);
  PortSettings[0].RxCaptureGUI.FilePath = folder.string();
  PortSettings[0].RxCaptureGUI.FilePrefix = "P";
  StartPg(1);
  FeedPg(1, 2);
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_TRUE(fs::exists(folder / "P_1.enc"));
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(CaptureStoreTest, FailedChunksShowOneBoxAndLaterChunksAreWritten) {
  testsupport::ScriptedBoxes boxes;
  const fs::path folder = dir_.path() / "later";
  PortSettings[0].RxCaptureGUI.FilePath = folder.string();
  StartPg(1);
  // Three chunks fail on the receive thread while the first box waits for the GUI thread.
  std::thread receive([this] { FeedPg(1, 1500); });
  receive.join();
  WaitForChunkFiles(1);
  DeliverQueuedEvents();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "Cannot write " + (folder / "P_1.dts").string() + ": No such file or directory");
  EXPECT_EQ(boxes.shown()[0].title, "Warning");
  fs::create_directory(folder);
  // Numbers go on after the failures: the 1500 frames used up chunks 1 to 3, so these 600 become
  // P_4 with 500 and P_5 with 100, and the lost chunks are not written later.
  FeedPg(1, 600);
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(fs::exists(folder / "P_3.dts"));
  EXPECT_EQ(ReadCrLfLines(folder / "P_4.dts").size(), 500u);
  EXPECT_EQ(ReadCrLfLines(folder / "P_5.dts").size(), 100u);
  EXPECT_TRUE(fs::exists(folder / "P_5.enc"));

  // Once the box is closed a new failure shows again.
  fs::remove_all(folder);
  StartPg(1);
  FeedPg(1, 500);
  WaitForChunkFiles(1);
  DeliverQueuedEvents();
  EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(CaptureStoreTest, ClearRestartsTheCount) {
  StartPg(1);
  FeedPg(1, 3);
  ClearCapturedCount(1);
  const CapBufInfo_T info = ReadCaptureStatus(1);
  EXPECT_EQ(info.StoredFrames, 0u);
  // The count and the time restart but the slot index stays at 3: clearing does not begin a new
  // chunk.
  EXPECT_EQ(info.SlotIndex, 3u);
  EXPECT_EQ(info.CaptureTimeUs, 0.0);
}

}  // namespace
