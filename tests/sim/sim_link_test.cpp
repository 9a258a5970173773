// The simulator over a real veth pair, driven by a bare libpcap peer: every answer, event and
// report as it appears on the wire.

#include "tests/sim/sim_fixture.h"

#include "platform/clock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace testsupport {
namespace {

using Sim = SimLinkTest;

// One row of the command tables: the code sent, the size in bytes of the frame that carries it,
// and the code awaited in return. Codes that exist on both ports are listed as for the first port,
// and the test adds the port bit to command and reply alike.
struct Exchange {
  uint16_t command;
  size_t length;
  uint16_t reply;
};

TEST_F(Sim, AnswersEveryCommandOfBothPortsWithItsAcknowledgementOrReply) {
  start();
  // An acknowledgement is the command code less 0x4000, while a command that returns data is
  // answered with the code less 0x2000, as 0x8024 with 0x6024.
  const std::vector<Exchange> table = {
      {0x8000, 60, 0x4000}, {0x8001, 60, 0x4001},  {0x8002, 60, 0x4002}, {0x8003, 60, 0x4003},
      {0x8004, 60, 0x4004}, {0x8005, 248, 0x4005}, {0x8008, 60, 0x4008}, {0x8009, 60, 0x4009},
      {0x800C, 60, 0x400C}, {0x800D, 60, 0x400D},  {0x800E, 60, 0x400E}, {0x800F, 60, 0x400F},
      {0x8011, 60, 0x4011}, {0x8015, 60, 0x4015},  {0x8016, 60, 0x4016}, {0x8020, 60, 0x4020},
      {0x8024, 60, 0x6024}, {0x8060, 60, 0x4060},  {0x8061, 60, 0x4061}};
  // Or-ing in 0x0100 turns a code into the second port's, so 0x8005 becomes 0x8105 and must be
  // answered by 0x4105.
  for (uint16_t port_bit : {uint16_t{0x0000}, uint16_t{0x0100}}) {
    for (const Exchange& e : table) {
      const auto code = static_cast<uint16_t>(e.command | port_bit);
      const auto reply =
          ask(command_frame(code, e.length), static_cast<uint16_t>(e.reply | port_bit));
      // EXPECT rather than ASSERT, so one silent command does not hide the results of the rest of
      // the table.
      EXPECT_TRUE(reply) << std::hex << "no answer to 0x" << code;
    }
  }
  // These codes address the whole board and go out once, without a port bit. The download codes
  // keep the order a real download uses: 0x8070 opens it, 0x8072 brings a block, 0x8071 ends it.
  const std::vector<Exchange> system = {{0x8018, 60, 0x4018},
                                        {0x8070, 60, 0x4070},
                                        {0x8072, 272, 0x4072},
                                        {0x8071, 60, 0x4071},
                                        {0x8080, 60, 0x6080}};
  for (const Exchange& e : system)
    EXPECT_TRUE(ask(command_frame(e.command, e.length), e.reply)) << std::hex << e.command;
}

TEST_F(Sim, NeverAnswersCaptureAcknowledgementsOrUnknownCodes) {
  start();
  // The first two are the capture acknowledgements of the two ports, which are known but get no
  // answer. The other three are the ones counted as unknown, among them 0x8118, since the system
  // command 0x8018 has no second-port form.
  for (int code : {0x801F, 0x811F, 0x8006, 0x8118, 0x9000})
    ASSERT_TRUE(peer_->send(command_frame(static_cast<uint16_t>(code))));
  // With no answer to wait for, the 300 ms of listening also give the simulator time to take in
  // the five frames before its counter is read.
  EXPECT_TRUE(peer_->drain(300).empty());
  EXPECT_EQ(sim_->stat("unknown"), 3);
}

TEST_F(Sim, PhyReplyCarriesJunkTheHostMustClear) {
  start();
  // A register read of the second port: the register number goes in byte 16, and the value comes
  // back in bytes 16 and 17 of the reply.
  Frame read = command_frame(0x8124);
  read[16] = 1;  // BMSR
  const auto reply = ask(read, 0x6124);
  ASSERT_TRUE(reply);
  EXPECT_EQ(be16(*reply, 16), 0x782D);  // abilities, link up, negotiation complete
  // Byte 18 is junk, and byte 19 holds the register number in its low five bits under three set
  // bits. For register 1 it is 0xE1, so a host that compares the whole byte with 1 would reject
  // the reply.
  EXPECT_NE((*reply)[18], 0);
  EXPECT_EQ((*reply)[19] & 0x1F, 1);
  EXPECT_EQ((*reply)[19] & 0xE0, 0xE0);
}

TEST_F(Sim, BoardStatusReplyNamesBuildAndVersion) {
  start();
  const auto reply = ask(command_frame(0x8080), 0x6080);
  ASSERT_TRUE(reply);
  // A big-endian 16-bit field at 20, followed by two single bytes, so the last byte read is 23.
  EXPECT_EQ(be16(*reply, 20), 7);
  EXPECT_EQ((*reply)[22], 1);
  EXPECT_EQ((*reply)[23], 2);
}

// Builds a register write. The value sits at the odd offset 17 right behind the register number:
// register 4 with 0x0040 gives the bytes 04 00 40 from offset 16.
Frame phy_write(uint16_t code, uint8_t reg, uint16_t value) {
  Frame f = command_frame(code);
  f[16] = reg;
  set_be16(f, 17, value);
  return f;
}

// The writes are made in order, one acknowledged before the next; the other fields are the
// registers and the link state that the event after them must report.
struct MediaCase {
  const char* name;
  std::vector<std::pair<uint8_t, uint16_t>> writes;
  uint16_t bmcr, anar, anlpar;
  bool link_up;
};

// The partner's abilities are fixed at 0x05E1 so that the outcome of a negotiation can be
// foretold, and a settle time of 250 ms is long enough to tell one event per group of writes from
// one per write.
TEST_F(Sim, ControlWritesGiveOneLinkChangeAfterTheSettleTime) {
  start({"--settle", "250", "--partner", "0x05E1"});
  // Each case begins with a reset (0x8000 to register 0), which brings register 4 back to 0x01E1
  // and so keeps the cases independent. The restart bit clears itself, so 0x1200 reads back as
  // 0x1000. With a forced speed nothing is negotiated and the partner register shows just the
  // detected speed: 0x0080 for 100, 0x0020 for 10.
  const std::vector<MediaCase> cases = {
      {"auto 10 full only", {{0, 0x8000}, {4, 0x0040}, {0, 0x1200}}, 0x1000, 0x0040, 0x05E1, true},
      {"forced 100 full", {{0, 0x8000}, {0, 0x2100}}, 0x2100, 0x01E1, 0x0080, true},
      {"forced 10 half", {{0, 0x8000}, {0, 0x0000}}, 0x0000, 0x01E1, 0x0020, true},
      {"auto with no common ability",
       {{0, 0x8000}, {4, 0x0000}, {0, 0x1200}},
       0x1000,
       0x0000,
       0,
       false},
  };
  for (const MediaCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t last_write = 0;
    for (auto [reg, value] : c.writes) {
      ASSERT_TRUE(ask(phy_write(0x8120, reg, value), 0x4120));
      // Overwritten after each acknowledged write, so the settle time is measured from the last
      // one.
      last_write = platform::tick_ms();
    }
    const auto event = peer_->receive_code(0x2102, 1500);
    ASSERT_TRUE(event);
    // The acknowledgement arrives a little after the simulator took the write, so the measured
    // time may fall short of 250 ms; 200 leaves room for that.
    EXPECT_GE(platform::tick_ms() - last_write, 200u);
    EXPECT_EQ(be16(*event, 16), c.bmcr);
    // Bit 0x0004 of the status register is the link bit; the other status bits are left unchecked
    // here.
    EXPECT_EQ(be16(*event, 18) & 0x0004, c.link_up ? 4 : 0);
    EXPECT_EQ(be16(*event, 20), c.anar);
    EXPECT_EQ(be16(*event, 22), c.anlpar);
    // 400 ms is longer than the settle time, so an extra event started by any of the earlier
    // writes would show up in this wait.
    EXPECT_FALSE(peer_->receive_code(0x2102, 400)) << "one event per settling";
  }
}

TEST_F(Sim, ScriptedLinkChangeCarriesTheGivenRegisters) {
  start();
  // The four values are registers 0, 1, 4 and 5, and the event carries them in that order at
  // offsets 16, 18, 20 and 22.
  sim_->must("link 2 0x1000 0x0004 0x01E1 0x0061");
  const auto event = peer_->receive_code(0x2102, 1000);
  ASSERT_TRUE(event);
  EXPECT_EQ(be16(*event, 16), 0x1000);
  EXPECT_EQ(be16(*event, 18), 0x0004);
  EXPECT_EQ(be16(*event, 20), 0x01E1);
  EXPECT_EQ(be16(*event, 22), 0x0061);
  // Reading register 5 back shows that the command changed the simulated PHY itself and not just
  // the contents of one event frame.
  Frame read = command_frame(0x8124);
  read[16] = 5;
  const auto reply = ask(read, 0x6124);
  ASSERT_TRUE(reply);
  EXPECT_EQ(be16(*reply, 16), 0x0061) << "the event's values are the registers";
}

TEST_F(Sim, CounterReportsEverySecondWithTheTesterClockWrapping) {
  // The first report comes a second after the start, the second one wraps.
  const uint32_t start_ticks = 0xFFFFFFFFu - 3500000;
  start({"--clock-start", "5"});
  // The clock runs at 2,500,000 ticks a second. Starting 3,500,000 below the top, the first report
  // is stamped about 1,000,000 below it and the second about 1,500,000 past zero. Setting it here,
  // after the process is up, keeps start-up time out of the sum; about 0.4 s remain for the
  // commands before the first report would wrap too.
  sim_->must("clock " + std::to_string(start_ticks));
  // Eight different bytes, so a counter sent in the wrong byte order cannot pass. Counter n lies
  // at 16 + 8n, which puts number 45, the last one, at 376.
  sim_->must("counter 1 0 0x0102030405060708");
  sim_->must("counter 1 45 77");
  ASSERT_TRUE(ask(command_frame(0x800D), 0x400D));
  const uint64_t started = platform::tick_ms();
  const auto first = peer_->receive_code(0x2010, 1500);
  ASSERT_TRUE(first);
  const uint64_t first_at = platform::tick_ms();
  EXPECT_NEAR(static_cast<double>(first_at - started), 1000, 150);
  ASSERT_EQ(first->size(), 1164u);
  EXPECT_EQ(be64(*first, 16), 0x0102030405060708u);
  EXPECT_EQ(be64(*first, 16 + 8 * 45), 77u);
  const auto second = peer_->receive_code(0x2010, 1500);
  ASSERT_TRUE(second);
  // The tester clock fills the last four bytes of the 1164-byte report.
  const uint32_t a = be32(*first, 1160), b = be32(*second, 1160);
  EXPECT_NEAR(static_cast<double>(a - start_ticks), 2500000, 250000);
  EXPECT_LT(b, a) << "the 32-bit clock wrapped between the reports";
  // Unsigned subtraction gives the true distance across the wrap: 1,499,999 less 4,293,967,295 is
  // 2,500,000 modulo 2^32.
  EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(b - a)), 2500000, 250000);

  // Clearing must zero the counters without ending the periodic reports, which is why another
  // report is awaited before the stop command.
  ASSERT_TRUE(ask(command_frame(0x800E), 0x400E));
  const auto cleared = peer_->receive_code(0x2010, 1500);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(be64(*cleared, 16), 0u);
  ASSERT_TRUE(ask(command_frame(0x800C), 0x400C));
  // The wait is longer than the one-second interval, so a report still on schedule would be seen.
  EXPECT_FALSE(peer_->receive_code(0x2010, 1300)) << "stopped reports stay stopped";
  EXPECT_FALSE(peer_->receive_code(0x2110, 10)) << "port B never started";
}

// The report's layout as the host reads it: each counter's first byte, by the label the host's
// counter dump gives it. Read here byte by byte, not through the program's counter intake.
struct CounterPlace {
  // The name goes unquoted into a space-separated control line, so it must not contain a space.
  const char* name;
  size_t offset;
};
// Entries stand in report order, 8 bytes apart: entry n is at 16 + 8n, from Rx at 16 to LateCol at
// 376.
const CounterPlace kCounterLayout[] = {{"Rx", 16},          {"RxCap", 24},
                                       {"RxByte", 32},      {"RxBC", 40},
                                       {"RxMC", 48},        {"RxUC", 56},
                                       {"Pause", 64},       {"VLAN", 72},
                                       {"Short", 80},       {"Long", 88},
                                       {"TCPchkErr", 96},   {"IPchkErr", 104},
                                       {"AlignErr", 112},   {"Dribble", 120},
                                       {"CRCErr", 128},     {"DIErr", 136},
                                       {"SERErr", 144},     {"RxR0", 152},
                                       {"RxR1", 160},       {"RxP0", 168},
                                       {"RxP1", 176},       {"RxEFM", 184},
                                       {"BCByte", 192},     {"MCByte", 200},
                                       {"UCByte", 208},     {"Runt/Undersize", 216},
                                       {"Oversize", 224},   {"Fragment", 232},
                                       {"Jabber", 240},     {"Rx64_127", 248},
                                       {"Rx128_255", 256},  {"Rx256_511", 264},
                                       {"Rx512_1023", 272}, {"Rx1024_1518", 280},
                                       {"U1", 288},         {"U1_Byte", 296},
                                       {"U2", 304},         {"U2_Byte", 312},
                                       {"BERTErr", 320},    {"Tx", 328},
                                       {"TxByte", 336},     {"TotalCo", 344},
                                       {"SingleCo", 352},   {"MultiCo", 360},
                                       {"EXCol", 368},      {"LateCol", 376}};

TEST_F(Sim, EveryCounterLeavesAtItsPlaceInTheReport) {
  start();
  ASSERT_EQ(std::size(kCounterLayout), 46u);
  // A different value per counter, 1000 to 1045, makes two swapped counters show up as two
  // mismatches.
  for (size_t n = 0; n < std::size(kCounterLayout); ++n)
    sim_->must("counter 2 " + std::string(kCounterLayout[n].name) + " " + std::to_string(1000 + n));
  // The full length is asked for, so nothing is cut; the command serves to get one report at once
  // without starting the periodic ones.
  sim_->must("short 2 counter 1164");
  const auto report = peer_->receive_code(0x2110, 500);
  ASSERT_TRUE(report);
  ASSERT_EQ(report->size(), 1164u);
  for (size_t n = 0; n < std::size(kCounterLayout); ++n)
    EXPECT_EQ(be64(*report, kCounterLayout[n].offset), 1000 + n) << kCounterLayout[n].name;
}

TEST_F(Sim, EveryAcknowledgementOfABurstIsCounted) {
  // A burst with no captures outstanding: acknowledgements must be counted even when no frame
  // waits for them.
  start({"--capture-window", "0"});
  constexpr int kAcks = 20000;
  const Frame ack = command_frame(0x801F);
  for (int i = 0; i < kAcks; ++i) ASSERT_TRUE(peer_->send(ack));
  long long counted = 0;
  // Acknowledgements get no answer, so the counter is polled, for up to 100 rounds of 50 ms, and
  // the loop ends early once the total is reached.
  for (int tries = 0; tries < 100 && counted < kAcks; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    counted = sim_->stat("acks_a");
  }
  EXPECT_EQ(counted, kAcks);
}

TEST_F(Sim, CapturedFramesWaitForPgModeAndCaptureAndArePacedByAcknowledgements) {
  // A window of 1 lets a single report be outstanding, so each of the three needs the
  // acknowledgement of the one before.
  start({"--capture-window", "1"});
  sim_->must("capture 1 3 100 status=0x0042");
  // The three frames are held back rather than dropped: the same ones are expected below, once
  // mode and capture are on.
  EXPECT_FALSE(peer_->receive_code(0x0000, 300)) << "TAP mode captures nothing";
  capture_in_pg_mode(0x0000);
  for (uint32_t n = 0; n < 3; ++n) {
    const auto report = peer_->receive_code(0x0000, 1000);
    ASSERT_TRUE(report);
    // 28 bytes of header and 100 of data. The data byte at i is n + i modulo 256, so the first
    // byte also tells which of the three frames this is and a lost or repeated one is noticed.
    ASSERT_EQ(report->size(), 128u);
    EXPECT_EQ(be16(*report, 12), 0xFFAC);
    EXPECT_EQ(be16(*report, 16), 0x0042);
    EXPECT_EQ(be32(*report, 20), 100u);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ((*report)[28 + i], static_cast<uint8_t>(n + i));
    EXPECT_FALSE(peer_->receive_code(0x0000, 200)) << "the next waits for the acknowledgement";
    ASSERT_TRUE(peer_->send(command_frame(0x801F)));
  }
  EXPECT_EQ(sim_->stat("acks_a"), 3);
}

// The options are appended to the capture command; sizes lists the frames expected on the wire,
// headers and padding included.
struct SplitCase {
  const char* options;
  size_t length;
  std::vector<size_t> sizes;  // wire frames
};

TEST_F(Sim, LongCapturedFramesArriveInTwoParts) {
  start({"--capture-window", "0"});
  // 28 header bytes and 1486 of data just fill a 1514-byte frame; one byte more forces a split.
  // The first part then carries 756 bytes (784 in all) and the second the rest behind a 16-byte
  // header. At 757 bytes the second part would be 17 bytes long and is padded to 60; at 756
  // nothing is left for it, so one frame is sent even when a split is asked for.
  const std::vector<SplitCase> cases = {
      {"force", 1486, {1514}},           {"force", 1487, {784, 16 + 731}},
      {"force", 2032, {784, 16 + 1276}}, {"split force", 1000, {784, 16 + 244}},
      {"split force", 757, {784, 60}},   {"split force", 756, {784}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.length);
    sim_->must("capture 2 1 " + std::to_string(c.length) + " " + c.options);
    // The number of parts is itself under test, so frames are gathered until 300 ms pass in
    // silence.
    std::vector<Frame> parts;
    while (auto f = peer_->receive_code(0x0100, 300)) parts.push_back(*f);
    ASSERT_EQ(parts.size(), c.sizes.size());
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].size(), c.sizes[i]);
    if (parts.size() == 2) {
      // Type 0xFFAD marks a part that has a continuation, 0xFFAC the final one. The length field
      // of the first part gives the whole captured length, not its own share.
      EXPECT_EQ(be16(parts[0], 12), 0xFFAD);
      EXPECT_EQ(be16(parts[1], 12), 0xFFAC);
      EXPECT_EQ(be32(parts[0], 20), c.length);
      Frame joined(parts[0].begin() + 28, parts[0].end());
      // Taking exactly length - 756 bytes leaves out the padding: for 757 that is 1 byte of the 44
      // behind the header.
      joined.insert(joined.end(), parts[1].begin() + 16, parts[1].begin() + 16 + (c.length - 756));
      // The pattern may start at any value, so it is taken from the frame, and what is checked is
      // that it goes on by one per byte across the joint.
      const uint8_t first = joined[0];
      for (size_t i = 0; i < joined.size(); ++i)
        ASSERT_EQ(joined[i], static_cast<uint8_t>(first + i));
    }
  }
}

// Types and sizes run in parallel, one entry per expected frame; length_field is the value the
// first frame must claim.
struct BrokenCase {
  const char* kind;
  size_t length;
  std::vector<uint16_t> types;
  std::vector<size_t> sizes;
  uint32_t length_field;
};

TEST_F(Sim, BrokenSplitFramesAreSentAsAsked) {
  start({"--capture-window", "0"});
  // Each row breaks one relation. 700 bytes would fit the first part, yet a continuation follows.
  // 2300 would need 1544 more bytes but 1244 come. 1000 needs 244 and gets half, 122. In the last
  // row the first part is sent twice before a proper continuation.
  const std::vector<BrokenCase> cases = {
      {"small-l", 700, {0xFFAD, 0xFFAC}, {784, 60}, 700},
      {"big-l", 2300, {0xFFAD, 0xFFAC}, {784, 16 + 1244}, 2300},
      {"short-cont", 1000, {0xFFAD, 0xFFAC}, {784, 16 + 122}, 1000},
      {"double-first", 1000, {0xFFAD, 0xFFAD, 0xFFAC}, {784, 784, 16 + 244}, 1000},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.kind);
    sim_->must(std::string("broken 1 ") + c.kind + " " + std::to_string(c.length) + " force");
    std::vector<Frame> parts;
    while (auto f = peer_->receive_code(0x0000, 300)) parts.push_back(*f);
    ASSERT_EQ(parts.size(), c.types.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(be16(parts[i], 12), c.types[i]);
      EXPECT_EQ(parts[i].size(), c.sizes[i]);
    }
    EXPECT_EQ(be32(parts[0], 20), c.length_field);
  }
}

TEST_F(Sim, ShortReportsAreCutToTheGivenLength) {
  start();
  // Apart from the capture row, the lengths fall just inside the last field a host reads: 1163 is
  // one byte short of a counter report, 19 loses the register number of a PHY reply, and 15 ends
  // in the middle of the frame code.
  const std::vector<std::tuple<const char*, uint16_t, size_t>> cases = {
      {"counter", 0x2010, 1163}, {"phy", 0x6024, 19},      {"link", 0x2002, 23},
      {"board", 0x6080, 23},     {"capture", 0x0000, 100}, {"txdone", 0x2001, 15}};
  for (auto [kind, code, length] : cases) {
    sim_->must(std::string("short 1 ") + kind + " " + std::to_string(length));
    // The next frame of any code is taken, since a 15-byte frame has no complete code at offset 14
    // to select it by.
    const auto frame = peer_->receive(500);
    ASSERT_TRUE(frame) << kind;
    EXPECT_EQ(frame->size(), length) << kind;
    if (length >= 16) {
      EXPECT_EQ(be16(*frame, 14), code) << kind;
    }
  }
}

TEST_F(Sim, FaultsChangeTheNextAnswers) {
  start();
  // Every fault but the strays sent at once and the last one is tied to this command, which can be
  // repeated freely.
  const Frame clear = command_frame(0x800E);
  sim_->must("drop 0x800E");
  EXPECT_FALSE(ask(clear, 0x400E, 300));
  EXPECT_TRUE(ask(clear, 0x400E, 300)) << "only the next answer is dropped";

  sim_->must("delay 0x800E 400");
  const uint64_t sent = platform::tick_ms();
  EXPECT_TRUE(ask(clear, 0x400E, 1000));
  EXPECT_GE(platform::tick_ms() - sent, 380u);

  sim_->must("dup 0x800E");
  EXPECT_TRUE(ask(clear, 0x400E, 300));
  EXPECT_TRUE(peer_->receive_code(0x400E, 300)) << "a second copy";

  // The answer comes with the port bit flipped: 0x400E becomes 0x410E.
  sim_->must("otherport 0x800E");
  EXPECT_TRUE(ask(clear, 0x410E, 300));

  sim_->must("stray 0x2005 on 0x800E");
  ASSERT_TRUE(peer_->send(clear));
  // The next frame of any code is read here, because waiting for 0x2005 by code would not prove
  // that it came first.
  const auto stray = peer_->receive(300);
  ASSERT_TRUE(stray);
  EXPECT_EQ(be16(*stray, 14), 0x2005) << "the stray frame goes before the answer";
  EXPECT_TRUE(peer_->receive_code(0x400E, 300));

  // Without an "on" part the stray frame is sent at once, with no command to trigger it.
  for (const char* code : {"0x2003", "0x6000"}) {
    sim_->must(std::string("stray ") + code);
    const auto frame = peer_->receive(300);
    ASSERT_TRUE(frame);
    EXPECT_EQ(be16(*frame, 14), std::stoul(code, nullptr, 16));
  }

  // Unlike the single-use faults above, this one stays in force, so two different commands are
  // tried before it is cleared.
  sim_->must("drop any always");
  EXPECT_FALSE(ask(command_frame(0x8000), 0x4000, 200));
  EXPECT_FALSE(ask(command_frame(0x8080), 0x6080, 200));
  sim_->must("clear-faults");
  EXPECT_TRUE(ask(command_frame(0x8080), 0x6080, 300));
}

TEST_F(Sim, SystemSettingsAreDecoded) {
  start();
  // In byte 16, 0x80 selects PG and 0x40 PL, 0x20 is download, 0x02 enables port A and 0x01 port
  // B; thus 0x61 is PL with download and port B alone. In byte 17, 0xC0 turns fn on for port 2,
  // 0x30 sets both streams, and 0x01 lands in the reserved bits.
  const std::vector<std::tuple<uint8_t, uint8_t, std::string>> cases = {
      {0x03, 0xC0,
       "mode=TAP download=0 enable_a=1 enable_b=1 fn=1 fn_port=2 stream_a=0 stream_b=0 reserved_bits=0"},
      {0x83, 0x30,
       "mode=PG download=0 enable_a=1 enable_b=1 fn=0 fn_port=1 stream_a=1 stream_b=1 reserved_bits=0"},
      {0x61, 0x01,
       "mode=PL download=1 enable_a=0 enable_b=1 fn=0 fn_port=1 stream_a=0 stream_b=0 reserved_bits=1"},
  };
  for (auto [b16, b17, text] : cases) {
    Frame f = command_frame(0x8018);
    f[16] = b16;
    f[17] = b17;
    ASSERT_TRUE(ask(f, 0x4018));
    EXPECT_EQ(sim_->must("state"), text);
  }
}

// A transmit block as the host loads it: header command and one or two data segments.
std::vector<Frame> tx_block(uint16_t port_bit, uint32_t number, size_t length, uint32_t count,
                            bool last, bool continuous) {
  Frame header = command_frame(static_cast<uint16_t>(0x8060 | port_bit));
  // The repeat count travels as count - 1, so 5 is sent as 4; a count of 0 is sent as 0 too and
  // does not wrap.
  set_be32(header, 16, count ? count - 1 : 0);
  header[29] = 0x0F;
  set_be16(header, 30, 0x03FF);
  // A block owns two consecutive segment numbers, counted from 0 while blocks count from 1: block
  // 3 has 4 and 5. A transmission that is not continuous adds 0x4000, giving 0x4004.
  const uint16_t segment = static_cast<uint16_t>(2 * (number - 1) + (continuous ? 0 : 0x4000));
  Frame first =
      command_frame(static_cast<uint16_t>(0x8061 | port_bit), length <= 1012 ? length + 32 : 1044);
  set_be16(first, 16, segment);
  first[21] = 0x77;
  // The length shares its word with the flag for the last block: 1013 in a last block is sent as
  // 0x43F5.
  set_be16(first, 22, static_cast<uint16_t>(length | (last ? 0x4000 : 0)));
  set_be32(first, 24, 21);
  for (size_t i = 0; i < std::min<size_t>(length, 1012); ++i)
    first[32 + i] = static_cast<uint8_t>(i * 7);
  std::vector<Frame> frames = {header, first};
  // The first segment holds at most 1012 data bytes behind a 32-byte header. The rest follows a
  // 20-byte header, hence length - 992: a 2032-byte block gives 1040, while 1013 gives 21, which
  // is raised to the minimum of 60.
  if (length > 1012) {
    Frame second =
        command_frame(static_cast<uint16_t>(0x8061 | port_bit), std::max<size_t>(length - 992, 60));
    set_be16(second, 16, static_cast<uint16_t>(segment + 1));
    for (size_t i = 1012; i < length; ++i) second[20 + i - 1012] = static_cast<uint8_t>(i * 7);
    frames.push_back(second);
  }
  return frames;
}

// Waits for each acknowledgement before sending the next frame, so on return the simulator has
// taken the whole block. A failed ASSERT leaves this function alone; the calling test records the
// failure and carries on.
void load(SimLinkTest& test, RawPeer& peer, const std::vector<Frame>& frames) {
  for (const Frame& f : frames) {
    ASSERT_TRUE(peer.send(f));
    ASSERT_TRUE(peer.receive_code(static_cast<uint16_t>(be16(f, 14) - 0x4000), 1000));
  }
  (void)test;
}

// Hex text of the byte pattern i * 7 that tx_block writes; the two formulas must stay the same.
std::string expected_data(size_t length) {
  std::string hex;
  char digits[3];
  for (size_t i = 0; i < length; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<uint8_t>(i * 7));
    hex += digits;
  }
  return hex;
}

TEST_F(Sim, TransmitBlocksAreReassembledCheckedAndDumped) {
  start();
  // The lengths cover both shapes of a block: 2032 in two segments, 100 in one, and 1013, whose
  // second segment is a single data byte and padding that must not reach the dump.
  load(*this, *peer_, tx_block(0x0100, 1, 2032, 5, false, false));
  load(*this, *peer_, tx_block(0x0100, 2, 100, 1, false, false));
  load(*this, *peer_, tx_block(0x0100, 3, 1013, 1, true, false));
  EXPECT_EQ(sim_->stat("errors"), 0) << sim_->must("error");
  std::ifstream dump(sim_->tx_dump_path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  // Two lines per block, its settings and then its data.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[0].starts_with("port=2 block=1 length=2032 count=5 continuous=0 last=0"))
      << lines[0];
  EXPECT_EQ(lines[1], "data=" + expected_data(2032));
  EXPECT_TRUE(lines[2].starts_with("port=2 block=2 length=100 count=1")) << lines[2];
  EXPECT_EQ(lines[3], "data=" + expected_data(100));
  EXPECT_TRUE(lines[4].starts_with("port=2 block=3 length=1013 count=1 continuous=0 last=1"))
      << lines[4];
  EXPECT_NE(lines[4].find("offset_preamble=0x77 length_flag=0 gap_word=21"), std::string::npos);
  EXPECT_EQ(lines[5], "data=" + expected_data(1013));
}

TEST_F(Sim, TransmitSegmentsOfTheWrongLengthAreErrors) {
  start();
  auto frames = tx_block(0x0000, 1, 2032, 1, true, false);
  // The segment is still acknowledged, so load succeeds and the fault is seen only in the error
  // count and text.
  frames[2].resize(1044);  // the second segment of a 2032-byte frame is 1040 bytes
  load(*this, *peer_, frames);
  EXPECT_EQ(sim_->stat("errors"), 1);
  EXPECT_EQ(sim_->must("error"), "port 1: block 1: second segment of 1044 bytes, expected 1040");
  frames = tx_block(0x0000, 1, 500, 1, true, false);
  frames[1].resize(600);
  load(*this, *peer_, frames);
  // 532 is the 32-byte header and 500 bytes of data. The error command gives the latest message,
  // so the earlier one does not get in the way.
  EXPECT_EQ(sim_->must("error"), "port 1: block 1: first segment of 600 bytes, expected 532");
}

TEST_F(Sim, CountedTransmissionEndsWithTxDoneAndPauses) {
  start({"--line-rate", "100"});
  // 2000 frames of 1000 bytes with a 96-bit gap: about 168 ms at 100 Mbit/s.
  load(*this, *peer_, tx_block(0x0000, 1, 1000, 2000, true, false));
  uint64_t started = platform::tick_ms();
  ASSERT_TRUE(ask(command_frame(0x8001), 0x4001));
  ASSERT_TRUE(peer_->receive_code(0x2001, 1000));
  EXPECT_NEAR(static_cast<double>(platform::tick_ms() - started), 168, 60);

  started = platform::tick_ms();
  ASSERT_TRUE(ask(command_frame(0x8001), 0x4001));
  // The pause must arrive within the roughly 168 ms that the transmission lasts.
  ASSERT_TRUE(ask(command_frame(0x8002), 0x4002));
  EXPECT_EQ(sim_->must("stats").find("tx_a=paused") != std::string::npos, true);
  EXPECT_FALSE(peer_->receive_code(0x2001, 400)) << "no end while paused";
  ASSERT_TRUE(ask(command_frame(0x8003), 0x4003));
  ASSERT_TRUE(peer_->receive_code(0x2001, 1000));
  // The 400 ms spent paused come on top of the 168 ms of sending, about 568 in all; a pause that
  // did not stop the clock would end well before 500.
  EXPECT_GE(platform::tick_ms() - started, 500u);

  ASSERT_TRUE(ask(command_frame(0x8001), 0x4001));
  ASSERT_TRUE(ask(command_frame(0x8000), 0x4000));
  EXPECT_FALSE(peer_->receive_code(0x2001, 400)) << "a stopped transmission never ends by itself";

  // The block is loaded again because continuous sending is a property of its segment number, not
  // of the start command.
  load(*this, *peer_, tx_block(0x0000, 1, 100, 1, true, true));
  ASSERT_TRUE(ask(command_frame(0x8001), 0x4001));
  EXPECT_FALSE(peer_->receive_code(0x2001, 400)) << "continuous transmission runs until stopped";
}

TEST_F(Sim, ATransmissionCountsItsFramesAndBytesAsTransmitted) {
  // 300 frames take about 25 ms at this rate, so the first report, due after 200 ms, already holds
  // the finished transmission.
  start({"--line-rate", "100", "--counter-interval", "200"});
  load(*this, *peer_, tx_block(0x0000, 1, 1000, 300, true, false));
  ASSERT_TRUE(ask(command_frame(0x800D), 0x400D));
  ASSERT_TRUE(ask(command_frame(0x8001), 0x4001));
  ASSERT_TRUE(peer_->receive_code(0x2001, 1000));
  const auto report = peer_->receive_code(0x2010, 1000);
  ASSERT_TRUE(report);
  // The offsets are those of kCounterLayout; the neighbours on either side are checked to stay at
  // zero.
  EXPECT_EQ(be64(*report, 328), 300u) << "Transmit Packet";
  EXPECT_EQ(be64(*report, 336), 300u * 1000) << "Transmit Byte";
  EXPECT_EQ(be64(*report, 320), 0u) << "BERT Error";
  EXPECT_EQ(be64(*report, 344), 0u) << "Total Collision";
}

// Writes an image file of 256-byte blocks and can give back any byte of it, so the test can send
// the same data without reading the file.
class FpgaImage {
 public:
  explicit FpgaImage(const std::string& path, size_t blocks) : path_(path) {
    std::ofstream file(path, std::ios::binary);
    file << "header";
    file.write("\x40\x00\x01\x00", 4);
    for (size_t b = 0; b < blocks; ++b)
      for (size_t i = 0; i < 256; ++i)
        file.put(static_cast<char>(b == blocks - 1 ? 0xFF : b * 31 + i));
  }
  // Repeats the constructor's formula, so blocks must be the number given there; the last block is
  // filled with 0xFF.
  uint8_t byte(size_t block, size_t i, size_t blocks) const {
    return block == blocks - 1 ? 0xFF : static_cast<uint8_t>(block * 31 + i);
  }

 private:
  std::string path_;
};

// Mirrors the bits of a byte, as the download sends them: 0x47 becomes 0xE2.
uint8_t reversed(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r = static_cast<uint8_t>(r | (0x80 >> i));
  return r;
}

TEST_F(Sim, FpgaDownloadIsComparedWithTheImageAndConfiguredAfterTheDelay) {
  const std::string image_path = "/tmp/korvex-sim-fpga-" + std::to_string(::getpid()) + ".pof";
  constexpr size_t kBlocks = 4;
  FpgaImage image(image_path, kBlocks);
  start({"--fpga-image", image_path, "--fpga-delay", "300"});
  // This relies on the simulator having read the image by the time start returns.
  std::filesystem::remove(image_path);
  // The second download differs in one bit. It must again count 4 blocks and 1 mismatch, which
  // also shows that the counters begin anew with each download.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Frame system = command_frame(0x8018);
    system[16] = 0x23;
    ASSERT_TRUE(ask(system, 0x4018));
    Frame control = command_frame(0x8070);
    // The number of blocks is sent less one beside the 0x8000 bit: 4 blocks give 0x8003.
    set_be16(control, 16, 0x8000 | (kBlocks - 1));
    ASSERT_TRUE(ask(control, 0x4070));
    for (size_t b = 0; b < kBlocks; ++b) {
      Frame block = command_frame(0x8072, 272);
      for (size_t i = 0; i < 256; ++i) block[16 + i] = reversed(image.byte(b, i, kBlocks));
      // Byte 9 of block 2 is 2 * 31 + 9 = 0x47, sent as 0xE2 and here altered to 0xE3.
      if (round == 1 && b == 2) block[16 + 9] ^= 0x01;
      ASSERT_TRUE(ask(block, 0x4072));
    }
    const uint64_t ended = platform::tick_ms();
    ASSERT_TRUE(ask(command_frame(0x8071), 0x4071));
    ASSERT_TRUE(peer_->receive_code(0x2003, 1000));
    EXPECT_GE(platform::tick_ms() - ended, 280u);
    EXPECT_EQ(sim_->stat("fpga_received"), 4);
    EXPECT_EQ(sim_->stat("fpga_mismatched"), round);
  }
  sim_->must("fpga never");
  ASSERT_TRUE(ask(command_frame(0x8071), 0x4071));
  EXPECT_FALSE(peer_->receive_code(0x2003, 600));
}

TEST_F(Sim, LogsEveryFrameBothWays) {
  start();
  ASSERT_TRUE(ask(command_frame(0x8080), 0x6080));
  const auto in = sim_->received(0x8080);
  const auto out = sim_->sent(0x6080);
  // Exactly one entry each way, since the simulator is started afresh for the test and a single
  // exchange was made.
  ASSERT_EQ(in.size(), 1u);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(in[0].bytes, command_frame(0x8080));
  EXPECT_EQ(out[0].bytes.size(), 60u);
  EXPECT_EQ(out[0].ethertype, 0xFFAC);
  EXPECT_GE(out[0].seconds, in[0].seconds);
}

TEST_F(Sim, ScriptFileRunsWithPauses) {
  const std::string script = "/tmp/korvex-sim-script-" + std::to_string(::getpid());
  // The sleep also gives the peer time to open before the stray frame leaves; sent at once, it
  // could be missed.
  std::ofstream(script) << "# a stray event after a while\nsleep 300\nstray 0x2005\n";
  // Taken before the simulator starts, so start-up can lengthen the measured time but never bring
  // it below the 300 ms of the script.
  const uint64_t started = platform::tick_ms();
  start({"--script", script});
  std::filesystem::remove(script);
  ASSERT_TRUE(peer_->receive_code(0x2005, 2000));
  EXPECT_GE(platform::tick_ms() - started, 300u);
}

}  // namespace
}  // namespace testsupport
