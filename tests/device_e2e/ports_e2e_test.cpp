// Capture, transmit, PHY and media, trailer and board-status exports of the real device
// library against the simulator: the frames each sends and what comes back.

#include "tests/device_e2e/device_link.h"

#include "platform/wait.h"

#include <cstring>
#include <fstream>

namespace e2e {
namespace {

// Starts each test in PG mode, which several of these exports require. Its be16 has no bounds
// check, unlike Delivered::be16, so a test must know that the frame is long enough.
class Ports : public PgModeTest {
 protected:
  static uint16_t be16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
  }
};

TEST_F(Ports, CaptureConfigurationGoesOutAsCaptureControlAndUdfCommands) {
  Ravik_StartRxCapture_T config{};
  config.Port = 2;
  const uint8_t value[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
  std::memcpy(config.Filter1.Content, value, sizeof value);
  config.Filter1.Length[0] = 5;
  config.Filter1.Offset[0] = 12;
  config.UpperBound = 1518;
  config.LowerBound = 64;
  config.CaptureCtrl = 0x003;
  config.EnableFilter1UDF = 0x01;
  config.Filter1UDFLogic = 7;
  config.Filter2UDFLogic = 12;
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(config), 1);
  // Commands for port 2 have 0x0100 added to their code: this one is 0x8005 when the tests below
  // configure port 1.
  const auto control = received(0x8105);
  ASSERT_EQ(control.size(), 1u);
  const auto& c = control[0].bytes;
  ASSERT_EQ(c.size(), 248u);
  // CaptureCtrl goes out two bits higher: 0x003 becomes 0x000C here, and 0x400 becomes 0x1000 in
  // the next test. The top bit, 0x8000, stays clear until the capture is started.
  EXPECT_EQ(be16(c, 16), 0x000C) << "both filters, capture not enabled yet";
  EXPECT_EQ(be16(c, 20), 1518);
  EXPECT_EQ(be16(c, 22), 64);
  // The offset sits in the low 12 bits and the length less one in the top four: length 5 at offset
  // 12 gives 4 * 4096 + 12 = 0x400C.
  EXPECT_EQ(be16(c, 24), 12 + 4 * 4096);
  // The five filter bytes are split: the first travels in the word at 32, the other four at 40 to
  // 43.
  EXPECT_EQ(be16(c, 32), 0x000A);
  EXPECT_EQ(c[40], 0x0B);
  EXPECT_EQ(c[43], 0x0E);
  const auto udf = received(0x8109);
  ASSERT_EQ(udf.size(), 1u);
  EXPECT_EQ(udf[0].bytes[16], 0x01);
  // The logic values are not copied as they stand: with 7 and 12 given, bytes 17 and 19 hold 9 and
  // 0.
  EXPECT_EQ(udf[0].bytes[17], 9);
  EXPECT_EQ(udf[0].bytes[19], 0);
  EXPECT_EQ(sim().stat("capturing_b"), 0);

  config.Filter1.Offset[0] = 2048;
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(config), 0);
  // The count of 1 is the accepted configuration from above, as received() covers the whole test.
  EXPECT_EQ(received(0x8105).size(), 1u) << "a refused record sends nothing";
}

TEST_F(Ports, StartedCaptureOpensTheTestersGateAndStopClosesIt) {
  Ravik_StartRxCapture_T config{};
  config.Port = 1;
  config.UpperBound = 1518;
  config.LowerBound = 64;
  config.CaptureCtrl = 0x400;
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(config), 1);
  sim().must("capture 1 4 200");  // waits for PG mode and the capture gate
  // The reports are requested before the start, so this silence shows that configuring alone does
  // not open the gate.
  EXPECT_FALSE(Callbacks::wait_code(0x0000, 300));
  EXPECT_EQ(Ravik_LC_StartRxCapture(1), 1);
  const auto starts = received(0x8005);
  // The configuration sent the first of these and the start the second, so index 1 is the one to
  // look at.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(be16(starts[1].bytes, 16), 0x8000 | 0x1000);
  EXPECT_EQ(sim().stat("capturing_a"), 1);
  // Waiting here gives the reports, which arrive on their own time, a chance to come in before
  // they are counted.
  EXPECT_EQ(wait_stat("acks_a", 5), 5) << "four reports and the start's own acknowledgement";
  size_t reports = 0;
  // code() is also 0 for a delivery too short to hold one, so the size has to be checked as well.
  for (const Delivered& d : Callbacks::all())
    reports += d.code() == 0x0000 && d.bytes.size() == 228;
  EXPECT_EQ(reports, 4u);
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 1);
  EXPECT_EQ(received(0x8004).size(), 1u);
  EXPECT_EQ(sim().stat("capturing_a"), 0);
  EXPECT_EQ(Ravik_LC_StopRxUDFCounter(1), 1);
  EXPECT_EQ(Ravik_LC_StartRxUDFCounter(1), 1);
  EXPECT_EQ(received(0x8008).size(), 1u);
  EXPECT_EQ(received(0x8009).size(), 2u);
}

TEST_F(Ports, ReceiveBertResendsTheCaptureControl) {
  Ravik_StartRxCapture_T config{};
  config.Port = 1;
  config.UpperBound = 1518;
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(config), 1);
  ASSERT_EQ(Ravik_LC_StartRxCapture(1), 1);
  EXPECT_EQ(Ravik_LC_SetRxBERT(1, 1), 1);
  const auto control = received(0x8005);
  // Configuration, start and BERT each send the full capture control; the third is the one under
  // test.
  ASSERT_EQ(control.size(), 3u);
  EXPECT_EQ(be16(control[2].bytes, 16) & 0x8000, 0x8000) << "the running capture goes on";
  // BERT sets the top bit of the upper-bound word and leaves the bound itself alone: 1518 is
  // 0x05EE, so the word becomes 0x85EE.
  EXPECT_EQ(be16(control[2].bytes, 20), 0x8000 | 1518);
  EXPECT_EQ(Ravik_LC_SetRxBERT(1, 0), 1);
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 1);
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  EXPECT_EQ(Ravik_LC_SetRxBERT(1, 1), 0) << "PG mode only";
}

// Builds a transmit block whose payload depends on its number: byte i is i * 13 + number, cut to
// eight bits. Block 1 starts 01 0e 1b and block 2 starts 02 0f 1c, so swapped or shifted data
// shows up in the dump. The whole pattern is filled, whatever the frame length.
Ravik_FillTxPkt_T block(uint32_t port, uint32_t number, uint32_t length, uint32_t count,
                        bool last) {
  Ravik_FillTxPkt_T b{};
  b.Port = port;
  b.BlockNumber = number;
  b.LastBlock = last;
  b.Preamble = 7;
  b.FrameLength = length;
  b.Gap = 96;
  b.Tx_Frame_Ctrl = 0x20;
  b.IPHeaderOffset = 14;
  b.TxCount = count;
  b.HeaderValue = 16;
  b.MaskWidth = 10;
  for (size_t i = 0; i < sizeof b.Pattern; ++i)
    b.Pattern[i] = static_cast<uint8_t>(i * 13 + number);
  return b;
}

std::string hex(const uint8_t* bytes, size_t length) {
  std::string text;
  // Two digits and the terminator that snprintf writes.
  char digits[3];
  for (size_t i = 0; i < length; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

TEST_F(Ports, TransmitBlocksArriveWhole) {
  const Ravik_FillTxPkt_T first = block(2, 1, 2032, 3, false);
  const Ravik_FillTxPkt_T second = block(2, 2, 60, 1, true);
  EXPECT_EQ(Ravik_LC_FillTxPkt(first), 1);
  EXPECT_EQ(Ravik_LC_FillTxPkt(second), 1);
  const auto data = received(0x8161);
  // The 2032-byte block needs two frames and the 60-byte block one. The single frame adds 92 - 60
  // = 32 bytes around its data; the pair adds 1044 + 1040 - 2032 = 52.
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0].bytes.size(), 1044u);
  EXPECT_EQ(data[1].bytes.size(), 1040u);
  EXPECT_EQ(data[2].bytes.size(), 92u);
  EXPECT_EQ(sim().stat("errors"), 0) << sim().must("error");
  std::ifstream dump(sim().tx_dump_path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  // The dump has two lines for each block, its settings and then its data in hex.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with(
      "port=2 block=1 length=2032 count=3 continuous=0 last=0 bert=0 errors=0x10 "
      "offset_preamble=0x77 length_flag=0 gap_word=21"))
      << lines[0];
  EXPECT_EQ(lines[1], "data=" + hex(first.Pattern, 2032));
  EXPECT_TRUE(lines[2].starts_with("port=2 block=2 length=60 count=1 continuous=0 last=1"))
      << lines[2];
  EXPECT_EQ(lines[3], "data=" + hex(second.Pattern, 60));
}

TEST_F(Ports, MarkerNumberZeroLeavesTheErrorFlagsAlone) {
  Ravik_FillTxPkt_T b = block(1, 1, 100, 1, true);
  b.MarkerEnable = 1;
  b.MarkerNumber = 0;
  ASSERT_EQ(Ravik_LC_FillTxPkt(b), 1);
  const auto data = received(0x8061);
  ASSERT_EQ(data.size(), 1u);
  // The same value that the dump above shows as errors=0x10 for a block with no marker enabled.
  EXPECT_EQ(data[0].bytes[20], 0x10) << "only the append-CRC flag";
}

TEST_F(Ports, CountedTransmissionEndsWithTxDonePausedOrNot) {
  // 2000 frames of 1000 bytes at 100 Mbit/s: about 170 ms.
  ASSERT_EQ(Ravik_LC_FillTxPkt(block(1, 1, 1000, 2000, true)), 1);
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 1);
  ASSERT_TRUE(Callbacks::wait_code(0x2001, 1500));
  // wait_code() searches from the oldest delivery, so without this the next wait would find the
  // event of the run just ended.
  Callbacks::clear();
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 1);
  EXPECT_EQ(Ravik_LC_PauseTxPkt(1), 1);
  // A full run takes about 170 ms, so 400 ms without the event shows that the pause holds it back.
  EXPECT_FALSE(Callbacks::wait_code(0x2001, 400));
  EXPECT_EQ(Ravik_LC_ResumeTxPkt(1), 1);
  ASSERT_TRUE(Callbacks::wait_code(0x2001, 1500));
  Callbacks::clear();
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 1);
  EXPECT_EQ(Ravik_LC_StopTxPkt(1), 1);
  EXPECT_FALSE(Callbacks::wait_code(0x2001, 400));
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  // Counts the whole log, in both directions, so a frame of any code would be noticed.
  const size_t before = sim().frames().size();
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 0);
  EXPECT_EQ(Ravik_LC_FillTxPkt(block(1, 1, 100, 1, true)), 0);
  EXPECT_EQ(sim().frames().size(), before) << "PG mode only: nothing sent";
}

// The values of the PHY writes the simulator received since the test began.
std::vector<std::pair<int, uint16_t>> phy_writes(
    const std::vector<testsupport::LoggedFrame>& frames) {
  // Each pair is the register number and its value, which is big-endian on the wire: bytes 04 01
  // E0 become {4, 0x01E0}.
  std::vector<std::pair<int, uint16_t>> writes;
  for (const auto& f : frames)
    writes.emplace_back(f.bytes[16], static_cast<uint16_t>(f.bytes[17] << 8 | f.bytes[18]));
  return writes;
}

TEST_F(Ports, MediaTypeWritesThePhyAndTheLinkChangeFollows) {
  EXPECT_EQ(Ravik_LC_SetMediaType(Ravik_SetMediaType_T{2, 5, 0x0F, 0}), 1);
  using W = std::vector<std::pair<int, uint16_t>>;
  // Reset, then advertise, then enable and restart negotiation. The abilities 0x0F land five bits
  // up in register 4, which makes 0x01E0.
  EXPECT_EQ(phy_writes(received(0x8120)), (W{{0, 0x8000}, {4, 0x01E0}, {0, 0x1200}}));
  // Link reports also differ by port: 0x0410 for port 2, 0x0400 for port 1.
  const auto report = Callbacks::wait_code(0x0410, 1500);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->be16(16), 7) << "auto-negotiated 100 full with the simulator's partner";
  Callbacks::clear();
  EXPECT_EQ(Ravik_LC_SetMediaType(Ravik_SetMediaType_T{2, 1, 0, 0}), 1);
  const auto forced = Callbacks::wait_code(0x0410, 1500);
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->be16(16), 1) << "forced 10 full";
}

TEST_F(Ports, LinkStatusReadsFourRegistersAndReportsOnTheCallersThread) {
  // Forcing a media type gives the report a known value, 3. Its own link-change report is awaited
  // and cleared, so that it cannot pass for the answer to the status call.
  ASSERT_EQ(Ravik_LC_SetMediaType(Ravik_SetMediaType_T{1, 3, 0, 0}), 1);
  ASSERT_TRUE(Callbacks::wait_code(0x0400, 1500));
  Callbacks::clear();
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_LC_GetLinkStatus(1); });
  EXPECT_EQ(result, 1);
  EXPECT_GE(ms, 1000u);
  const auto reads = received(0x8024);
  ASSERT_EQ(reads.size(), 4u);
  // Control, status, own advertisement and link partner ability, in that order.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(reads[i].bytes[16], (std::vector<int>{0, 1, 4, 5})[i]);
  // Takes the record as it is, without waiting, so a report delivered after the return would be
  // missed and fail the test.
  const auto all = Callbacks::all();
  const auto report =
      std::find_if(all.begin(), all.end(), [](const Delivered& d) { return d.code() == 0x0400; });
  ASSERT_NE(report, all.end()) << "delivered before the call returned";
  EXPECT_EQ(report->thread, std::this_thread::get_id());
  EXPECT_EQ(report->be16(16), 3);
}

TEST_F(Ports, PhyReadReplyReachesTheHostWithItsJunkCleared) {
  // The port is in the low byte and the register in the next, so this reads register 1 of port 2.
  EXPECT_EQ(Ravik_LC_ReadPHY(2u | 1u << 8), 1);
  const auto reply = Callbacks::wait_code(0x6124, 1500);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bytes[18], 0);
  EXPECT_EQ(reply->bytes[19], 1);
  Ravik_WritePHYArgs_T write{};
  write.Port = 1;
  write.Value[0] = 0x34;  // little-endian 0x1234
  write.Value[1] = 0x12;
  write.Register = 9;
  EXPECT_EQ(Ravik_LC_WritePHY(write), 1);
  const auto writes = received(0x8020);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].bytes[16], 9);
  // The value changes byte order on the way: 34 12 in the record goes out as 12 34.
  EXPECT_EQ(be16(writes[0].bytes, 17), 0x1234);
}

TEST_F(Ports, FlowControlSetsAndClearsThePauseBitAndRestartsNegotiation) {
  // On, off, and on again: each turn rewrites the pause bit from what the PHY holds.
  for (const int enable : {1, 0, 1}) {
    SCOPED_TRACE(enable);
    // received() returns the frames of all turns so far, so these counts mark where the current
    // turn begins. In the third turn writes_before is 4, and the new writes are at 4 and 5.
    const size_t writes_before = received(0x8020).size();
    const size_t controls_before = received(0x8005).size();
    EXPECT_EQ(Ravik_LC_SetFlowControl(Ravik_FlowControl_T{1, 0, static_cast<uint16_t>(enable)}), 1);
    const auto all_writes = phy_writes(received(0x8020));
    ASSERT_EQ(all_writes.size(), writes_before + 2);
    const auto anar = all_writes[writes_before];
    const auto bmcr = all_writes[writes_before + 1];
    EXPECT_EQ(anar.first, 4);
    EXPECT_EQ(anar.second & 0x0400, enable ? 0x0400 : 0) << "the pause bit";
    // Together with the pause bit the register is 0x05E1 when enabled and 0x01E1 when disabled.
    EXPECT_EQ(anar.second & ~0x0400, 0x01E1) << "the other abilities stay";
    EXPECT_EQ(bmcr.first, 0);
    EXPECT_EQ(bmcr.second & 0x0200, 0x0200) << "negotiation restarts";
    const auto control = received(0x8005);
    ASSERT_EQ(control.size(), controls_before + 1);
    EXPECT_EQ(be16(control.back().bytes, 16) & 0x0001, enable) << "the capture control's flow bit";
  }
}

TEST_F(Ports, TrailersCarryOffsetAndFlags) {
  EXPECT_EQ(Ravik_LC_SetTxXTrailer(Ravik_SetTxXTrailer_T{1, 100, 1, 1, 0, 0}), 1);
  Ravik_SetRxXTrailer_T rx{2, 2047, 1, {1, 2, 3, 4}, 0};
  EXPECT_EQ(Ravik_LC_SetRxXTrailer(rx), 1);
  const auto tx = received(0x8016);
  const auto rxs = received(0x8115);
  ASSERT_EQ(tx.size(), 1u);
  ASSERT_EQ(rxs.size(), 1u);
  // The low 11 bits hold the offset and the bits above them the flags: 100 is 0x064, and 0x6000 is
  // added for the two switches set here.
  EXPECT_EQ(be16(tx[0].bytes, 16), 0x6064);
  // 2047 fills all 11 offset bits as 0x7FF, with 0xC000 above it. An offset of 2048 would spill
  // into the flags, and the call below is refused.
  EXPECT_EQ(be16(rxs[0].bytes, 16), 0xC7FF);
  EXPECT_EQ(std::vector<uint8_t>(rxs[0].bytes.begin() + 20, rxs[0].bytes.begin() + 24),
            (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(Ravik_LC_SetTxXTrailer(Ravik_SetTxXTrailer_T{1, 2048, 1, 0, 0, 0}), 0);
  EXPECT_EQ(received(0x8016).size(), 1u);
}

TEST_F(Ports, BoardStatusWaitsAndPassesTheReplyOn) {
  RavikResult result = 0;
  const uint64_t ms = timed([&] { result = Ravik_LC_GetBoardStatus(); });
  EXPECT_EQ(result, 1);
  EXPECT_GE(ms, 1500u);
  // The call itself blocks for at least 1500 ms, so the reply should already be on record and a
  // short wait is enough.
  const auto reply = Callbacks::wait_code(0x6080, 100);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->be16(20), 7);
  EXPECT_EQ(reply->bytes[22], 1);
  EXPECT_EQ(reply->bytes[23], 2);
}

}  // namespace
}  // namespace e2e
