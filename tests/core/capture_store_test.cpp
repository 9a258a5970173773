// The capture store: slots, chunk numbering, the .dts/.typ lines, bounds and failures.
#include "core/capture_chunk_files.h"
#include "core/capture_chunk_writer.h"
#include "core/capture_store.h"
#include "core/device_events.h"
#include "core/program_state.h"
#include "tests/core/appcore_support.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace appcoretest;
namespace fs = std::filesystem;

namespace {

std::time_t FixedStart() { return 1295354096; }  // 2011-01-18 12:34:56 UTC

class CaptureStoreTest : public ::testing::Test {
 protected:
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

  void StartPg(int port) {
    CurrentMode = ModePg;
    StartCapture(port, PgCaptureOn[port - 1]);
  }
  // count reports of port with 64-byte frames, stamps stepping by step ticks.
  void FeedPg(int port, int count, uint32_t step = 3) {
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
  const uint32_t stamps[] = {5000, 5003, 5003, 21797, 0xFFFFFFF0u, 0x10};
  for (uint32_t s : stamps) Feed(CapturedFrameReport(2, 0x4001, s, frame));
  StopCapture(2, PgCaptureOn[1]);
  // First frame 0; 3 ticks 1.2 us; equal stamps 0; 16794 ticks 6717.6; then the wrap:
  // 0x10 - 1 - 0xFFFFFFF0 = 31 ticks.
  const std::vector<std::string> dts = {"0", "1.2", "0", "6717.6", "1717978193.2", "12.4"};
  EXPECT_EQ(ReadCrLfLines(Chunk("Q_1.dts")), dts);
  EXPECT_EQ(ReadCrLfLines(Chunk("Q_1.typ")), std::vector<std::string>(6, "16385"));
}

TEST_F(CaptureStoreTest, DeviceDeltaFormMatchesTheShortestGeneralForm) {
  const uint32_t ticks[] = {0,         1,           2,           3,         4,
                            5,         7,           10,          16794,     2500000,
                            123456789, 4294967294u, 4294967295u, 999999999, 1000000001};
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
  Feed(frame, 100, 5);
  Feed(frame, 100, 250);
  Feed(frame, 99, 999999);  // the adapter's clock stepped back
  Feed(frame, 102, 0);
  StopCapture(1, NicCaptureOn[0]);
  const std::vector<std::string> dts = {"0", "245", "-251", "2000001"};
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.dts")), dts);
  EXPECT_FALSE(fs::exists(Chunk("P_1.typ")));
  EXPECT_TRUE(fs::exists(Chunk("P_1.enc")));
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
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.dts"))[0], "0");
  EXPECT_EQ(ReadCrLfLines(Chunk("P_1.typ")).size(), 10u);
  EXPECT_EQ(fs::file_size(Chunk("P_1.enc")), 55u + 10 * (20 + 64) + 6);
}

// A refused chunk name writes nothing and halts the capture with one message naming the
// refusal; the capture's files hold no frame.
TEST_F(CaptureStoreTest, RefusedPrefixWritesNothing) {
  fs::create_directory(dir_.path() / "sub");
  for (const char* prefix : {"sub/P", "../P", "..", "a..b"}) {
    SCOPED_TRACE(prefix);
    PortSettings[0].RxCaptureGUI.FilePrefix = prefix;
    StartPg(1);
    FeedPg(1, 2);
    StopCapture(1, PgCaptureOn[0]);
    const CaptureEnd end = ReadCaptureEnd(1);
    EXPECT_EQ(end.halt, CaptureHalt::WriteFailed);
    EXPECT_EQ(end.storedFrames, 0u);
    EXPECT_EQ(end.notStored, 2u);
    EXPECT_EQ(CaptureHaltText(end),
              "File name or path error!\nThe capture was stopped; its files hold 0 frames.");
    EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 0u);
  }
  EXPECT_TRUE(fs::is_empty(dir_.path() / "sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// A chunk whose capture-file name breaks the ".enc" rule gets none of its files: no page that
// points at a missing capture file.
TEST_F(CaptureStoreTest, EncRuleAppliesToTheFileName) {
  PortSettings[0].RxCaptureGUI.FilePrefix = "x.enc";
  StartPg(1);
  FeedPg(1, 2);
  StopCapture(1, PgCaptureOn[0]);
  EXPECT_FALSE(fs::exists(Chunk("x.enc_1.dts")));
  EXPECT_FALSE(fs::exists(Chunk("x.enc_1.typ")));
  EXPECT_FALSE(fs::exists(Chunk("x.enc_1.enc")));
  EXPECT_TRUE(fs::is_empty(dir_.path()));
  const CaptureEnd end = ReadCaptureEnd(1);
  EXPECT_EQ(end.halt, CaptureHalt::WriteFailed);
  EXPECT_EQ(end.failure, "File name or path error!");
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 0u);

  // A folder whose name holds ".enc" is the user's choice and works.
  const fs::path folder = dir_.path() / "caps.enc";
  fs::create_directory(folder);
  PortSettings[0].RxCaptureGUI.FilePath = folder.string();
  PortSettings[0].RxCaptureGUI.FilePrefix = "P";
  StartPg(1);
  FeedPg(1, 2);
  StopCapture(1, PgCaptureOn[0]);
  EXPECT_TRUE(fs::exists(folder / "P_1.enc"));
  EXPECT_EQ(ReadCaptureEnd(1).halt, CaptureHalt::None);
}

// Counts the halts the GUI thread is told of, by port.
class HaltWatch {
 public:
  explicit HaltWatch(DeviceEvents& events) {
    QObject::connect(&events, &DeviceEvents::captureHalted,
                     [this](int port) { ports.push_back(port); });
  }
  std::vector<int> ports;
};

// The first chunk that cannot be written halts the capture at once: later frames are not
// counted as captured, later chunks are not put in place, and one halt is told.
TEST_F(CaptureStoreTest, AFailedChunkHaltsTheCapture) {
  HaltWatch halts(events_);
  const fs::path folder = dir_.path() / "later";
  PortSettings[0].RxCaptureGUI.FilePath = folder.string();
  StartPg(1);
  std::thread receive([this] { FeedPg(1, 1500); });
  receive.join();
  WaitForChunkFiles(1);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, std::vector<int>{1});
  fs::create_directory(folder);
  const uint32_t storedAtTheHalt = ReadCaptureStatus(1).StoredFrames;
  FeedPg(1, 600);
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, storedAtTheHalt);  // nothing after the halt
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, std::vector<int>{1});
  EXPECT_TRUE(fs::is_empty(folder));
  const CaptureEnd end = ReadCaptureEnd(1);
  EXPECT_EQ(end.halt, CaptureHalt::WriteFailed);
  // The capture file comes first, and one that cannot be made has its own text.
  EXPECT_EQ(end.failure, "File name or path error!");
  EXPECT_EQ(end.storedFrames, 0u);
  EXPECT_EQ(end.notStored, 2100u);
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 0u);
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 0u);

  // The next capture starts afresh.
  StartPg(1);
  FeedPg(1, 500);
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_EQ(ReadCaptureEnd(1).halt, CaptureHalt::None);
  EXPECT_EQ(ReadCrLfLines(folder / "P_1.dts").size(), 500u);
  EXPECT_EQ(halts.ports, std::vector<int>{1});
}

// A tmpfs of a few chunks' room, mounted over the folder while it lives.
class SmallDisk {
 public:
  SmallDisk(const fs::path& folder, const char* size) : folder_(folder) {
    fs::create_directory(folder);
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// A disk that fills up during a capture: the chunks before stay whole, the one that did not fit
// leaves none of its files (and no spares), the capture halts once and its count is what the
// files hold.
TEST_F(CaptureStoreTest, DiskFullKeepsTheWholeChunksAndStopsOnce) {
  const fs::path folder = dir_.path() / "disk";
  SmallDisk disk(folder, "128k");  // two chunks of 500 64-byte frames, not three
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  HaltWatch halts(events_);
  PortSettings[0].RxCaptureGUI.FilePath = folder.string();
  StartPg(1);
  for (int chunk = 0; chunk < 3; ++chunk) {
    FeedPg(1, 500);
    WaitForChunkFiles(1);  // one chunk on the disk at a time, as on a slow link
  }
  FeedPg(1, 700);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, std::vector<int>{1});
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 1500u);  // the frames after the halt not counted
  StopCapture(1, PgCaptureOn[0]);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, std::vector<int>{1});
  for (const char* name : {"P_1", "P_2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadCrLfLines(folder / (std::string(name) + ".dts")).size(), 500u);
    EXPECT_EQ(ReadCrLfLines(folder / (std::string(name) + ".typ")).size(), 500u);
    EXPECT_EQ(fs::file_size(folder / (std::string(name) + ".enc")), 55u + 500 * (20 + 64) + 6);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
  const CaptureEnd end = ReadCaptureEnd(1);
  EXPECT_EQ(end.halt, CaptureHalt::WriteFailed);
  EXPECT_EQ(CaptureHaltText(end), "Cannot write " + (folder / "P_3.enc").string() +
                                      ": No space left on device\nThe capture was stopped; its "
                                      "files hold 1000 frames.");
  EXPECT_EQ(end.notStored, 1200u);
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 1000u);
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 2u);
}

// Holds every chunk writer until opened.
struct DiskGate {
  static void Pass() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [] { return open; });
  }
  static void Set(bool isOpen) {
    {
      std::lock_guard lock(mutex);
      open = isOpen;
    }
    opened.notify_all();
  }
  static inline std::mutex mutex;
  static inline std::condition_variable opened;
  static inline bool open = true;
};

// A disk that stalls while frames keep coming: once every chunk buffer waits, the capture halts
// instead of growing, the frames after it are not counted, and every frame stored before it
// reaches the files once the disk moves again.
TEST_F(CaptureStoreTest, AStalledDiskFillsTheQueueAndTheCaptureStops) {
  HaltWatch halts(events_);
  SetChunkQueueBytes(3 * sizeof(CaptureChunk));
  DiskGate::Set(false);
  SetChunkWriteGate(&DiskGate::Pass);
  StartPg(1);
  FeedPg(1, 1499);
  DeliverQueuedEvents();
  EXPECT_TRUE(halts.ports.empty());
  FeedPg(1, 1);  // the third chunk is queued and no buffer is left for a fourth
  FeedPg(1, 200);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, std::vector<int>{1});
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 1500u);
  EXPECT_FALSE(fs::exists(Chunk("P_1.enc")));  // still held up
  // A capture that finds no buffer for its first frame stops as well.
  StartPg(2);
  FeedPg(2, 5);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, (std::vector<int>{1, 2}));
  EXPECT_EQ(ReadCaptureStatus(2).StoredFrames, 0u);
  DiskGate::Set(true);
  StopCapture(1, PgCaptureOn[0]);
  StopCapture(2, PgCaptureOn[1]);
  SetChunkWriteGate(nullptr);
  SetChunkQueueBytes(0);
  DeliverQueuedEvents();
  EXPECT_EQ(halts.ports, (std::vector<int>{1, 2}));
  EXPECT_EQ(ReadCaptureEnd(2).halt, CaptureHalt::QueueFull);
  EXPECT_EQ(ReadCaptureEnd(2).notStored, 5u);
  EXPECT_FALSE(fs::exists(Chunk("Q_1.enc")));
  for (const char* name : {"P_1", "P_2", "P_3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadCrLfLines(Chunk(std::string(name) + ".dts")).size(), 500u);
    EXPECT_EQ(fs::file_size(Chunk(std::string(name) + ".enc")), 55u + 500 * (20 + 64) + 6);
  }
  EXPECT_FALSE(fs::exists(Chunk("P_4.dts")));
  const CaptureEnd end = ReadCaptureEnd(1);
  EXPECT_EQ(end.halt, CaptureHalt::QueueFull);
  EXPECT_EQ(end.notStored, 200u);
  EXPECT_EQ(CaptureHaltText(end),
            "The capture files could not be written as fast as the frames came.\nThe capture was "
            "stopped; its files hold 1500 frames.");
  EXPECT_EQ(ReadCaptureStatus(1).StoredFrames, 1500u);
  EXPECT_EQ(ReadCaptureStatus(1).ChunkNo, 3u);

  // With room again the next capture runs as usual.
  StartPg(1);
  FeedPg(1, 1700);
  StopCapture(1, PgCaptureOn[0]);
  EXPECT_EQ(ReadCaptureEnd(1).halt, CaptureHalt::None);
  EXPECT_EQ(ReadCrLfLines(Chunk("P_4.dts")).size(), 200u);
}

// Frames that come while the capture runs and are not stored are counted for its end.
TEST_F(CaptureStoreTest, FramesTooLongToStoreAreCountedAsNotStored) {
  StartPg(1);
  FeedPg(1, 3);
  stamp_ += 3;
  Feed(CapturedFrameReport(1, 0, stamp_, PatternFrame(2033, 1)));
  StopCapture(1, PgCaptureOn[0]);
  FeedPg(1, 2);  // after the stop: not the capture's
  EXPECT_EQ(ReadCaptureEnd(1).notStored, 1u);
  EXPECT_EQ(ReadCaptureEnd(1).storedFrames, 3u);
}

TEST_F(CaptureStoreTest, ClearRestartsTheCount) {
  StartPg(1);
  FeedPg(1, 3);
  ClearCapturedCount(1);
  const CapBufInfo_T info = ReadCaptureStatus(1);
  EXPECT_EQ(info.StoredFrames, 0u);
  EXPECT_EQ(info.SlotIndex, 3u);
  EXPECT_EQ(info.CaptureTimeUs, 0.0);
}

}  // namespace
