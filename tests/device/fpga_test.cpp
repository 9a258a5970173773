// The FPGA download.
#include "device/fpga_image.h"
#include "tests/device/device_fixture.h"
#include "tests/support/scripted_boxes.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace devicetest;

namespace {

// Drives the FPGA download against a simulated tester and checks both what goes out and what the
// user is shown. An image file is written, the download call reads it, cuts it into 256-byte
// blocks and sends them between a start and an end command, then waits for a configured event from
// the tester. The on_send handler supplies that event, so it has to be set before download() is
// called. The last tests call the image reader directly, without a connection, to pin down what
// counts as an image.
const Bytes kMarker = {0x40, 0x00, 0x01, 0x00};

class Fpga : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Cleared before and after a test: a value from the shell would change the 45000 ms wait the
    // tests expect, and a value set by one test would leak into the next.
    unsetenv("KORVEX_FPGA_CONFIGURED_WAIT_MS");
    // The process id keeps test processes running side by side from sharing the file.
    path = fs::temp_directory_path() / ("korvex-fpga-" + std::to_string(::getpid()) + ".pof");
  }
  void TearDown() override {
    fs::remove(path);
    unsetenv("KORVEX_FPGA_CONFIGURED_WAIT_MS");
    DeviceTest::TearDown();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // download opens it. Opening truncates, so a second write replaces the first image.
  void write(const Bytes& bytes) const {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Junk, the marker, then the given bitstream bytes.
  void write_image(const Bytes& bitstream) const {
    // The junk holds two near misses: 40 00 breaks off at the next 0x40, and 40 00 01 07 differs
    // from the marker in its last byte alone. A search has to restart correctly to find the real
    // marker behind them.
    Bytes file = {0x40, 0x00, 0x40, 0x00, 0x01, 0x07};
    file.insert(file.end(), kMarker.begin(), kMarker.end());
    file.insert(file.end(), bitstream.begin(), bitstream.end());
    write(file);
  }
  // The tester reports the new bitstream when the download ends.
  void configure_on_end() {
    tester.on_send = [this](const Bytes& f) {
      if (code_of(f) == 0x8071) tester.inject(message(0x2003, 60));
    };
  }
  RavikResult download() const { return Ravik_SYS_DownloadFPGA(path.c_str()); }
  std::vector<uint16_t> codes_sent() const {
    std::vector<uint16_t> codes;
    for (const Bytes& f : tester.sent()) codes.push_back(code_of(f));
    return codes;
  }

  fs::path path;
  testsupport::ScriptedBoxes boxes;
};

// Of the 300 bytes one full block goes out and the last 44 are dropped. The bits of each byte are
// reversed on the way: 0x01 becomes 0x80, 0xC4 (11000100) becomes 0x23 (00100011), and 0x5A reads
// the same both ways.
TEST_F(Fpga, DownloadSequence) {
  connect();
  Bytes bitstream(300, 0x5A);
  bitstream[0] = 0x01;
  bitstream[1] = 0xC4;
  write_image(bitstream);
  configure_on_end();
  EXPECT_EQ(download(), 1);
  const auto sent = tester.sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], command(0x8018, {0x23, 0x00}));
  // The two bytes are 0x8000 plus the number of blocks less one, so a single block gives 0x80
  // 0x00.
  EXPECT_EQ(sent[1], command(0x8070, {0x80, 0x00}));
  // 16 bytes of header and 256 of data make the 272.
  Bytes block = command(0x8072, Bytes(256, 0x5A), 272);
  block[16] = 0x80;
  block[17] = 0x23;
  EXPECT_EQ(sent[2], block);
  EXPECT_EQ(sent[3], command(0x8071));
  EXPECT_EQ(sent[4], command(0x8070, {0x00, 0x00}));
  // Byte 16 goes from 0x23 back to 0x03: the 0x20 bit is set for the length of the download.
  EXPECT_EQ(sent[5], command(0x8018, {0x03, 0x00}));
  EXPECT_TRUE(boxes.shown().empty());
  const auto waits = waiter->event_waits();
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 45000), 1);
}

// The 0xFF block is still sent, as the second of two; the 512 bytes of 0x22 behind it are not. The
// start command therefore carries 2 - 1 = 1.
TEST_F(Fpga, AnAllFfBlockEndsTheImage) {
  connect();
  Bytes bitstream(256, 0x11);
  bitstream.insert(bitstream.end(), 256, 0xFF);
  bitstream.insert(bitstream.end(), 512, 0x22);
  write_image(bitstream);
  configure_on_end();
  EXPECT_EQ(download(), 1);
  EXPECT_EQ(tester.sent_with_code(0x8072).size(), 2u);
  EXPECT_EQ(tester.sent_with_code(0x8070)[0], command(0x8070, {0x80, 0x01}));
}

// 2049 blocks give 2048 = 0x0800 in the start command, which with 0x8000 makes 0x88 0x00. The fill
// is zero because a block of 0xFF would end the image early.
TEST_F(Fpga, LargestImageIsAcceptedOneBlockMoreIsNot) {
  connect();
  write_image(Bytes(2049 * 256, 0x00));
  configure_on_end();
  EXPECT_EQ(download(), 1);
  EXPECT_EQ(tester.sent_with_code(0x8070)[0], command(0x8070, {0x88, 0x00}));
  EXPECT_EQ(tester.sent_with_code(0x8072).size(), 2049u);

  // Without this the frames of the accepted download would hide whether the refused one sent
  // anything.
  tester.clear_sent();
  write_image(Bytes(2050 * 256, 0x00));
  EXPECT_EQ(download(), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "FPGA file error!");
}

struct BadFile {
  const char* what;
  Bytes contents;
};

class BadFiles : public Fpga, public ::testing::WithParamInterface<BadFile> {};

// The whole file is judged before the first command, so a bad image leaves the tester untouched
// and costs the user one message box.
TEST_P(BadFiles, AreRefusedBeforeAnythingIsSent) {
  connect();
  write(GetParam().contents);
  EXPECT_EQ(download(), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "FPGA file error!");
  EXPECT_EQ(boxes.shown()[0].title, "Note");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::Ok);
}

Bytes with_marker(size_t bytes) {
  Bytes b = kMarker;
  b.insert(b.end(), bytes, 0x33);
  return b;
}

// 4096 bytes of 0x40 start a marker at each position and complete none. 255 bytes after the marker
// are one short of a block.
INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"no marker", Bytes(4096, 0x40)},
                                           BadFile{"empty", {}},
                                           BadFile{"marker cut", {0x40, 0x00, 0x01}},
                                           BadFile{"no complete block", with_marker(255)}));

// A missing file and a null path end the same way, each with its own box, hence two.
TEST_F(Fpga, UnreadableFileFailsTheFirstCheck) {
  connect();
  EXPECT_EQ(download(), 0);  // never written
  EXPECT_EQ(Ravik_SYS_DownloadFPGA(nullptr), 0);
  EXPECT_TRUE(tester.sent().empty());
  ASSERT_EQ(boxes.shown().size(), 2u);
  for (const auto& box : boxes.shown()) {
    EXPECT_EQ(box.text, "FPGA file error!");
    EXPECT_EQ(box.title, "Note");
  }
}

TEST_F(Fpga, WithoutTheConfiguredEventTheDownloadFailsAndStaysFlagged) {
  connect();
  // Shortens the wait for the configured event from 45000 ms to 200.
  setenv("KORVEX_FPGA_CONFIGURED_WAIT_MS", "200", 1);
  // 600 bytes are two blocks and 88 bytes left over, which explains the two 0x8072 codes below.
  write_image(Bytes(600, 0x01));
  // A configured event that comes too early, while blocks still go out, does not count. It
  // follows the first block only: the library then waits for the second block's answer, which
  // comes after it, so the early event is handled before the end command is sent.
  bool first_block = true;
  tester.on_send = [this, &first_block](const Bytes& f) {
    if (code_of(f) != 0x8072 || !first_block) return;
    first_block = false;
    tester.inject(message(0x2003, 60));
  };
  EXPECT_EQ(download(), 0);
  // The list ends at 0x8071: after a failed wait neither the closing 0x8070 nor the 0x8018 that
  // clears the 0x20 bit is sent.
  EXPECT_EQ(codes_sent(), (std::vector<uint16_t>{0x8018, 0x8070, 0x8072, 0x8072, 0x8071}));
  EXPECT_EQ(waiter->event_waits().back(), 200);
  tester.clear_sent();
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  // A later mode change still carries the bit, 0x23 where a plain TAP mode command has 0x03.
  EXPECT_EQ(tester.sent()[0][16], 0x23);
}

// 90000 is above the built-in 45000, so the built-in wait stays in force.
TEST_F(Fpga, TheWaitCanOnlyBeShortened) {
  connect();
  setenv("KORVEX_FPGA_CONFIGURED_WAIT_MS", "90000", 1);
  write_image(Bytes(256, 0x01));
  configure_on_end();
  EXPECT_EQ(download(), 1);
  const auto waits = waiter->event_waits();
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 45000), 1);
}

TEST_F(Fpga, UnsentCommandsStopTheDownload) {
  connect();
  write_image(Bytes(256, 0x01));
  // Set after connect(), which needs its own command to go out. No box appears, since the file
  // itself was good.
  tester.send_fails = true;
  EXPECT_EQ(download(), 0);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(FpgaImage, TrailingPartialBlockIsNotSent) {
  const fs::path p = fs::temp_directory_path() / ("korvex-img-" + std::to_string(::getpid()));
  // The marker starts at the third byte, straight after another 0x40, so the search must not skip
  // past it when the first 0x40 fails.
  Bytes file = {0x00, 0x40, 0x40, 0x00, 0x01, 0x00};
  file.insert(file.end(), 300, 0x77);
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::vector<uint8_t> blocks;
  EXPECT_EQ(device::read_fpga_image(p.c_str(), blocks), device::FpgaImageStatus::Ok);
  // 0x77 comes back unchanged: the reader keeps the file's bit order, and the reversal seen in the
  // sent blocks happens later.
  EXPECT_EQ(blocks, Bytes(256, 0x77));
  fs::remove(p);
}

// Reads an image on a thread of its own, so that a reader stuck on the file fails the test
// instead of hanging it.
std::optional<device::FpgaImageStatus> read_within(const fs::path& p,
                                                   std::chrono::milliseconds limit) {
  // Shared with the thread, which may still be stuck in the read after this function has given up.
  // A future from std::async would not do, because its destructor waits for the thread.
  auto status = std::make_shared<std::promise<device::FpgaImageStatus>>();
  auto result = status->get_future();
  std::thread([p, status] {
    std::vector<uint8_t> blocks;
    status->set_value(device::read_fpga_image(p.c_str(), blocks));
  }).detach();
  // An empty result equals no status, so a timeout fails the comparison in the test.
  if (result.wait_for(limit) != std::future_status::ready) return std::nullopt;
  return result.get();
}

struct NotAFile {
  const char* what;
  fs::path (*make)(const fs::path& scratch);
};

class NotAFileImage : public ::testing::TestWithParam<NotAFile> {};

// A pipe would block the open until a writer comes, a device like /dev/zero would be read
// without end: only a regular file is an image.
TEST_P(NotAFileImage, IsUnreadableAtOnce) {
  const fs::path scratch =
      fs::temp_directory_path() / ("korvex-notfile-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left.
  fs::remove_all(scratch);
  fs::create_directory(scratch);
  const fs::path p = GetParam().make(scratch);
  EXPECT_EQ(read_within(p, std::chrono::seconds(3)), device::FpgaImageStatus::Unreadable)
      << GetParam().what;
  fs::remove_all(scratch);
}

// The cases are named by index, because the descriptions contain spaces and gtest does not accept
// those in names.
INSTANTIATE_TEST_SUITE_P(Cases, NotAFileImage,
                         ::testing::Values(NotAFile{"a pipe",
                                                    [](const fs::path& scratch) {
                                                      const fs::path p = scratch / "image.pof";
                                                      ::mkfifo(p.c_str(), 0600);
                                                      return p;
                                                    }},
                                           NotAFile{"a directory",
                                                    [](const fs::path& scratch) {
                                                      fs::create_directory(scratch / "image.pof");
                                                      return scratch / "image.pof";
                                                    }},
                                           NotAFile{"an endless device",
                                                    [](const fs::path&) {
                                                      return fs::path("/dev/zero");
                                                    }}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
