// The .enc chunk file against its layout, and read back by the capture-file peers.
#include "capfile/encio.h"
#include "core/capture_chunk_files.h"
#include "core/capture_chunk_writer.h"
#include "core/capture_store.h"
#include "core/device_events.h"
#include "core/program_state.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace appcoretest;
namespace fs = std::filesystem;

namespace {

std::time_t Jan18() { return 1295354096; }               // 2011-01-18 12:34:56 UTC
std::time_t Mar1BeforeMidnight() { return 1709337590; }  // 2024-03-01 23:59:50 UTC

void AppendLE(Bytes& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The file header this system writes, for a capture whose first frame has this DOS date.
Bytes FileHeader(uint8_t dateLow, uint8_t dateHigh) {
  Bytes b = {
      'T',  'R',  'S',  'N',  'I',  'F',  'F',     ' ',      'd',  'a',  't',  'a',
      ' ',  ' ',  ' ',  ' ',  0x1A, 0x01, 0x00,    0x12,     0x00, 0x00, 0x00,  // version record header
      0x01, 0x00, 0x10, 0x00, 0x00, 0x00, dateLow, dateHigh,           // 1.16, DOS time 0, date
      0x04, 0x01, 0x01, 0x04, 0,    0,    0,       0,        0,    0,  // types, unit 4, unused
      0x07, 0x00, 0x08, 0x00, 0x00, 0x00,                              // type-7 record
      0x00, 0xE1, 0xF5, 0x05, 0xC4, 0x93, 0x7C,    0x00};
  return b;
}

void AppendFrameRecord(Bytes& b, uint64_t ticks, const Bytes& frame) {
  AppendLE(b, 4, 2);
  AppendLE(b, frame.size() + 14, 4);
  AppendLE(b, ticks, 6);
  AppendLE(b, frame.size(), 2);
  b.push_back(0x00);  // status
  b.push_back(0x18);  // buffer flags
  AppendLE(b, 0, 4);  // untruncated size, reserved
  b.insert(b.end(), frame.begin(), frame.end());
}

std::string HexText(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
    text += ' ';
  }
  return text;
}

const Bytes kEndRecord = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

class ChunkFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    ResetCore(dir_.str());
    PortSettings[0].RxCaptureGUI.FilePath = dir_.str();
    PortSettings[0].RxCaptureGUI.FilePrefix = "C";
  }
  void TearDown() override {
    DeliverQueuedEvents();
    SetCaptureWallClock(nullptr);
  }
  Bytes Enc(int n) const {
    const std::string text = ReadFile(dir_.path() / ("C_" + std::to_string(n) + ".enc"));
    return Bytes(text.begin(), text.end());
  }

  testsupport::TempFolder dir_;
  DeviceEvents events_;
};

TEST_F(ChunkFileTest, DeviceFramesMatchTheLayout) {
  SetCaptureWallClock(&Jan18);
  CurrentMode = ModePg;
  StartCapture(1, PgCaptureOn[0]);
  const Bytes frames[] = {PatternFrame(60, 0), PatternFrame(1518, 7), PatternFrame(2032, 200)};
  // 5 ticks of 0.4 us after the first frame, then one second more.
  const uint32_t stamps[] = {100, 105, 2500105};
  for (int i = 0; i < 3; ++i) Feed(CapturedFrameReport(1, 0, stamps[i], frames[i]));
  StopCapture(1, PgCaptureOn[0]);

  // 2011-01-18: (31 << 9) | (1 << 5) | 18 = 0x3E32. 12:34:56 is 45296 s after midnight, in
  // 2-us ticks 22648000000; then +1 tick (2 us) and +500001 ticks.
  Bytes golden = FileHeader(0x32, 0x3E);
  AppendFrameRecord(golden, 22648000000ull, frames[0]);
  AppendFrameRecord(golden, 22648000001ull, frames[1]);
  AppendFrameRecord(golden, 22648500001ull, frames[2]);
  golden.insert(golden.end(), kEndRecord.begin(), kEndRecord.end());
  EXPECT_EQ(Enc(1), golden);
}

TEST_F(ChunkFileTest, CaptureOverMidnightKeepsTheFirstDay) {
  SetCaptureWallClock(&Mar1BeforeMidnight);
  CurrentMode = ModeNicA;
  StartCapture(1, NicCaptureOn[0]);
  const Bytes frame = PatternFrame(64, 0);
  Feed(frame, 5000, 0);
  Feed(frame, 5020, 0);  // 20 s later: 00:00:10 on the next day
  StopCapture(1, NicCaptureOn[0]);
  // 2024-03-01: (44 << 9) | (3 << 5) | 1 = 0x5861; 23:59:50 is 86390 s after midnight.
  Bytes golden = FileHeader(0x61, 0x58);
  AppendFrameRecord(golden, 86390ull * 500000, frame);
  AppendFrameRecord(golden, 86410ull * 500000, frame);
  golden.insert(golden.end(), kEndRecord.begin(), kEndRecord.end());
  EXPECT_EQ(Enc(1), golden);
}

TEST_F(ChunkFileTest, LaterChunksKeepTheCaptureStart) {
  SetCaptureWallClock(&Jan18);
  CurrentMode = ModePg;
  StartCapture(1, PgCaptureOn[0]);
  // 501 frames 2500000 ticks (1 s) apart: chunk 2's only frame is 500 s after the first.
  for (uint32_t i = 0; i < 501; ++i) {
    Feed(CapturedFrameReport(1, 0, 1 + i * 2500000, PatternFrame(64, 0)));
  }
  StopCapture(1, PgCaptureOn[0]);
  Bytes golden = FileHeader(0x32, 0x3E);
  AppendFrameRecord(golden, (45296ull + 500) * 500000, PatternFrame(64, 0));
  golden.insert(golden.end(), kEndRecord.begin(), kEndRecord.end());
  EXPECT_EQ(Enc(2), golden);
}

// The peers read a chunk as the frames stored: count, sizes, bytes and times.
TEST_F(ChunkFileTest, PeersReadTheChunk) {
  SetCaptureWallClock(&Jan18);
  CurrentMode = ModePg;
  StartCapture(1, PgCaptureOn[0]);
  std::vector<Bytes> frames;
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < 500; ++i) {
    frames.push_back(PatternFrame(64 + (i * 37) % 1455, static_cast<uint8_t>(i)));
    bytes += frames.back().size();
    Feed(CapturedFrameReport(1, 0, 1 + i * 25000, frames.back()));  // 10 ms apart
  }
  const std::string file = (dir_.path() / "C_1.enc").string();
  int status = 0;
  const std::string info = RunProgram({"capinfos", "-M", "-c", "-d", "-a", "-e", file}, &status);
  ASSERT_EQ(status, 0) << info;
  EXPECT_NE(info.find("Number of packets:   500"), std::string::npos) << info;
  EXPECT_NE(info.find("Data size:           " + std::to_string(bytes) + " bytes"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("First packet time:   2011-01-18 12:34:56.000000"), std::string::npos)
      << info;
  EXPECT_NE(info.find("Last packet time:    2011-01-18 12:35:00.990000"), std::string::npos)
      << info;

  // Every frame's bytes, through a conversion to pcap.
  const std::string pcap = (dir_.path() / "C_1.pcap").string();
  RunProgram({"editcap", "-F", "pcap", file, pcap}, &status);
  ASSERT_EQ(status, 0);
  const std::string text = ReadFile(pcap);
  size_t at = 24;
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_LE(at + 16, text.size()) << i;
    uint32_t caplen = 0;
    std::memcpy(&caplen, text.data() + at + 8, 4);
    ASSERT_EQ(caplen, frames[i].size()) << i;
    ASSERT_LE(at + 16 + caplen, text.size()) << i;
    EXPECT_EQ(0, std::memcmp(text.data() + at + 16, frames[i].data(), caplen)) << i;
    at += 16 + caplen;
  }
  EXPECT_EQ(at, text.size());
}

// The capture file library reads a chunk as the frames stored, with their times.
TEST_F(ChunkFileTest, LibraryReadsTheChunk) {
  SetCaptureWallClock(&Jan18);
  CurrentMode = ModePg;
  StartCapture(1, PgCaptureOn[0]);
  std::vector<Bytes> frames;
  for (uint32_t i = 0; i < 500; ++i) {
    frames.push_back(PatternFrame(64 + (i * 53) % 1969, static_cast<uint8_t>(i)));
    Feed(CapturedFrameReport(1, 0, 1 + i * 2500, frames.back()));  // 1 ms apart
  }
  WaitForChunkFiles(1);
  std::vector<EncFrame_T> read(EncMaxFrames);
  int32_t count = -1;
  ASSERT_EQ(LoadFromSnifferEnc(read.data(), &count, (dir_.path() / "C_1.enc").string()), 1);
  ASSERT_EQ(count, 500);
  for (int32_t i = 0; i < count; ++i) {
    const EncFrame_T& f = read[static_cast<size_t>(i)];
    const Bytes& want = frames[static_cast<size_t>(i)];
    EXPECT_EQ(static_cast<uint16_t>(f.length), want.size()) << i;
    ASSERT_NE(f.text, nullptr);
    EXPECT_EQ(std::string(f.text), HexText(want)) << i;
    EXPECT_EQ(f.year, 2011);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 18);
    EXPECT_EQ(f.hour, 12);
    EXPECT_EQ(f.minute, 34);
    EXPECT_EQ(f.second, 56);
    EXPECT_EQ(f.microseconds, i * 1000) << i;
    std::free(f.text);
  }
}

// While it lives, files of this process cannot grow past limit bytes: writes beyond fail as on
// a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// A chunk written over an older, longer file of the same name that fails part way leaves the
// older file whole: never the new bytes in front of the old ones, which a reader would take
// for frames, and no spare behind.
TEST(ChunkWriteFailureTest, NoBytesOfTheReplacedFileStay) {
  testsupport::TempFolder dir;
  static SlotLine lines[CaptureSlots];
  for (SlotLine& line : lines) FormatDeviceDelta(4294967294u, line);  // "1717986917.6"
  static CapFrameSlot_T frames[20];
  for (CapFrameSlot_T& slot : frames) {
    slot.Length = 2032;
    std::memset(slot.Data, 0x55, slot.Length);
  }
  struct Case {
    const char* name;
    std::function<bool(const std::string&, std::string*)> write;
  };
  const Case cases[] = {
      {"P_1.dts",
       [](const std::string& f, std::string* e) { return WriteChunkLines(f, lines, 500, e); }},
      {"P_1.enc",
       [](const std::string& f, std::string* e) { return WriteCaptureChunkEnc(frames, 20, f, e); }},
  };
  constexpr rlim_t kLimit = 4096;
  for (const Case& c : cases) {
    const fs::path file = dir.path() / c.name;
    WriteFile(file, std::string(100000, '\xEE'));  // the chunk of an earlier capture
    std::string error;
    bool written = true;
    {
      FileSizeLimit limit(kLimit);
      written = c.write(file.string(), &error);
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_EQ(error.rfind("Cannot write " + file.string() + ": ", 0), 0u) << c.name << error;
    EXPECT_EQ(ReadFile(file), std::string(100000, '\xEE')) << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              &c - cases + 1)
        << c.name;
  }
}

// A link, a folder or a pipe where a chunk file goes is refused and left as it is: nothing is
// written through the link, and no spare stays behind.
TEST(ChunkWriteFailureTest, WhatIsNoRegularFileAtTheChunksPlaceIsLeftAlone) {
  testsupport::TempFolder dir;
  const fs::path victim = dir.path() / "victim";
  WriteFile(victim, "keep");
  static SlotLine lines[1];
  FormatWhole(7, lines[0]);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    std::function<bool(const fs::path&)> stays;
  };
  const Case cases[] = {
      {"L_1.dts", [&](const fs::path& p) { fs::create_symlink(victim, p); },
       [](const fs::path& p) { return fs::is_symlink(p); }},
      {"F_1.dts", [](const fs::path& p) { fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p); }},
      {"P_1.dts", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path() / c.name;
    c.plant(file);
    std::string error;
    EXPECT_FALSE(WriteChunkLines(file.string(), lines, 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(c.stays(file));
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              &c - cases + 2);
  }
}

}  // namespace
