// The FPGA download of the real device library against the simulator, which compares every
// block with the image and reports the configured FPGA after a delay, or never.

#include "tests/device_e2e/device_link.h"
#include "tests/support/scripted_boxes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace e2e {
namespace {

constexpr size_t kBlocks = 4;  // three data blocks and the all-0xFF end block

// Gives each test its own image file and a simulator started with that same file, so the blocks
// sent can be compared with the source. The process id in the name keeps test processes running
// side by side apart.
class Fpga : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    image_ = "/tmp/korvex-fpga-" + std::to_string(::getpid()) + ".pof";
    std::ofstream file(image_, std::ios::binary);
    file << "image header";
    // A marker that breaks off right before the real one: a search that restarts after a
    // mismatch without looking at that byte again misses the real one.
    file.write("\x40\x00\x01\x40\x00\x01\x00", 7);
    // Data blocks differ in their starting byte: block 0 runs from 0x00, block 1 from 0x11 and
    // block 2 from 0x22, each wrapping after 0xFF. Blocks sent twice or in the wrong order
    // therefore do not match the image.
    for (size_t b = 0; b < kBlocks; ++b)
      for (size_t i = 0; i < 256; ++i)
        file.put(static_cast<char>(b + 1 == kBlocks ? 0xFF : b * 17 + i));
    file << "trailing bytes that are not sent";
    // Closing flushes the image to disk before the new simulator is given its path.
    file.close();
    restart_sim({"--fpga-image", image_, "--fpga-delay", "300"});
  }
  void TearDown() override {
    ::unsetenv("KORVEX_FPGA_CONFIGURED_WAIT_MS");
    // TearDown also runs after a skipped SetUp, when no image was written and the name is still
    // empty.
    if (!image_.empty()) std::filesystem::remove(image_);
    DeviceTest::TearDown();
  }
  // The download flag of each system command the simulator received.
  std::vector<bool> download_flags() {
    std::vector<bool> flags;
    for (const auto& f : received(0x8018)) flags.push_back(f.bytes[16] & 0x20);
    return flags;
  }
  std::string image_;
};

TEST_F(Fpga, DownloadSendsTheImageAndWaitsForTheConfiguredEvent) {
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_SYS_DownloadFPGA(image_.c_str()); });
  EXPECT_EQ(result, 1);
  // The simulator reports 300 ms after the end command; 20 ms are left for timer differences.
  EXPECT_GE(ms, 280u);
  EXPECT_EQ(sim().stat("fpga_expected"), static_cast<long long>(kBlocks));
  EXPECT_EQ(sim().stat("fpga_received"), static_cast<long long>(kBlocks));
  EXPECT_EQ(sim().stat("fpga_mismatched"), 0);
  EXPECT_EQ(sim().stat("fpga_finished"), 1);
  EXPECT_EQ(sim().stat("errors"), 0) << sim().must("error");
  // One system command switches download mode on before the blocks, and a second switches it off
  // after the configured event.
  EXPECT_EQ(download_flags(), (std::vector<bool>{true, false}));
  const auto control = received(0x8070);
  ASSERT_EQ(control.size(), 2u);
  EXPECT_EQ(control[0].bytes[16], 0x80);
  EXPECT_EQ(control[0].bytes[17], kBlocks - 1);
  EXPECT_EQ(control[1].bytes[16], 0x00);
  EXPECT_TRUE(Callbacks::all().empty()) << "the configured event is not passed on";
}

TEST_F(Fpga, StrayConfiguredEventDuringTheBlocksDoesNotEndTheWait) {
  // The event now also arrives while blocks are still going out. A library that remembered it
  // would return long before the 280 ms checked below.
  sim().must("stray 0x2003 on 0x8072");
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_SYS_DownloadFPGA(image_.c_str()); });
  EXPECT_EQ(result, 1);
  EXPECT_GE(ms, 280u) << "the real event comes 300 ms after the end command";
  EXPECT_EQ(sim().stat("configured_sent"), 1);
}

TEST_F(Fpga, NoConfiguredEventFailsAfterTheWait) {
  sim().must("fpga never");
  ::setenv("KORVEX_FPGA_CONFIGURED_WAIT_MS", "1500", 1);
  // Starts at 1, the opposite of the expected result, so the 0 has to come from the call.
  RavikResult result = 1;
  const uint64_t ms = timed([&] { result = Ravik_SYS_DownloadFPGA(image_.c_str()); });
  EXPECT_EQ(result, 0);
  EXPECT_GE(ms, 1400u);
  EXPECT_LE(ms, 3000u);
  EXPECT_EQ(received(0x8070).size(), 1u) << "no finish form after a failed wait";
  // After a failed wait no second system command follows, so the one flag on record is the one
  // that switched download mode on.
  EXPECT_EQ(download_flags(), (std::vector<bool>{true}));
}

TEST_F(Fpga, UnacknowledgedBlockCostsASecondButDoesNotFail) {
  sim().must("drop 0x8072");
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_SYS_DownloadFPGA(image_.c_str()); });
  EXPECT_EQ(result, 1);
  // About 1000 ms without an acknowledgement plus the 300 ms configuration delay make 1300 ms; the
  // bound leaves 100 ms of slack.
  EXPECT_GE(ms, 1200u);
  EXPECT_EQ(sim().stat("fpga_received"), static_cast<long long>(kBlocks));
}

TEST_F(Fpga, BadFilesShowANoteAndSendNothing) {
  const std::string no_marker = image_ + ".bad";
  std::ofstream(no_marker, std::ios::binary) << std::string(1024, 'x');
  // One file exists but holds no marker, the other does not exist; both have to end in the same
  // note.
  for (const std::string& path : {no_marker, image_ + ".missing"}) {
    SCOPED_TRACE(path);
    // Created anew for each path, so the count of one box applies to that path alone.
    testsupport::ScriptedBoxes boxes;
    EXPECT_EQ(Ravik_SYS_DownloadFPGA(path.c_str()), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Note");
    EXPECT_EQ(boxes.shown()[0].text, "FPGA file error!");
  }
  std::filesystem::remove(no_marker);
  EXPECT_TRUE(received(0x8018).empty()) << "the tester is never left in download mode";
  EXPECT_TRUE(received(0x8070).empty());
}

}  // namespace
}  // namespace e2e
