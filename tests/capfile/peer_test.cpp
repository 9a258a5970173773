// Our capture files against the format's other implementation (capinfos, editcap), both ways,
// in two time zones: the stored date and times are local.
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"
#include "tests/capfile/run_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

using enctest::EncRecords;
using enctest::Loaded;
using enctest::TimedFrame;

namespace {

std::map<std::string, std::string> capinfos_fields(const std::string& path) {
  const auto r = enctest::run_program("capinfos", {path});
  std::map<std::string, std::string> fields;
  if (r.exit_code != 0) return fields;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return fields;
}

// Frames over two days (with a daylight-saving change in the zones that have one), a frame
// 12 days later that needs the day byte in 0.838 us ticks, and odd microseconds.
std::vector<TimedFrame> peer_frames() {
  auto frames =
      enctest::mixed_frames(400, enctest::local_ns(2006, 3, 25, 22, 0, 0, 123457), 600000000, 11);
  auto late = enctest::mixed_frames(3, enctest::local_ns(2006, 4, 8, 12, 30, 1, 999999), 5, 12);
  frames.insert(frames.end(), late.begin(), late.end());
  return frames;
}

class PeerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const char* tool : {"capinfos", "editcap"})
      if (enctest::run_program(tool, {"-h"}).exit_code != 0)
        GTEST_SKIP() << tool << " is not installed (package tshark)";
  }
  enctest::ScopedTimeZone zone_{GetParam()};
  testsupport::TempFolder dir_;
};

TEST_P(PeerTest, OurFilesReadInThePeer) {
  const auto frames = peer_frames();
  EncRecords records(frames);
  const std::string ours = dir_.file("ours.enc");
  ExportToSnifferENC(records.data(), records.size(), true, ours, "");

  auto info = capinfos_fields(ours);
  EXPECT_EQ(info["File type"], "Sniffer (DOS)");
  EXPECT_EQ(info["File encapsulation"], "Ethernet");
  EXPECT_EQ(info["Number of packets"], std::to_string(frames.size()));

  const std::string pcap = dir_.file("ours.pcap");
  ASSERT_EQ(enctest::run_program("editcap", {"-F", "nsecpcap", ours, pcap}).exit_code, 0);
  const auto seen = enctest::read_pcap(pcap);
  ASSERT_EQ(seen.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(seen[i].bytes, frames[i].bytes) << i;
    // Our ticks are 2 us.
    const int64_t us = frames[i].time_ns / 1000;
    ASSERT_EQ(seen[i].time_ns, (us - us % 2) * 1000) << i;
  }
}

TEST_P(PeerTest, PeerFilesReadInOurs) {
  const auto frames = peer_frames();
  const std::string pcap = dir_.file("in.pcap");
  enctest::write_pcap(pcap, frames);
  const std::string theirs = dir_.file("theirs.enc");
  ASSERT_EQ(enctest::run_program("editcap", {"-F", "ngsniffer", pcap, theirs}).exit_code, 0);

  Loaded l(theirs);
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, static_cast<int32_t>(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(l.bytes(i), frames[i].bytes) << i;
    ASSERT_EQ(static_cast<uint16_t>(l[i].length), frames[i].bytes.size()) << i;
    // The peer's ticks are 0.838096 us and ours come in whole microseconds, truncated: at
    // most 1 us early.
    const int64_t early_ns = frames[i].time_ns - l.time_ns(i);
    ASSERT_GE(early_ns, 0) << i;
    ASSERT_LE(early_ns, 1000) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(TimeZones, PeerTest, ::testing::Values("UTC", "Europe/Berlin"),
                         [](const ::testing::TestParamInfo<const char*>& zone) {
                           std::string name = zone.param;
                           for (auto& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
