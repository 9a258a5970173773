// Transmit block loading and transmission control.
#include "tests/device/device_fixture.h"

#include <cstring>

using namespace devicetest;

namespace {

// Checks how a transmit block turns into commands: a 0x8060 header, then one or two 0x8061 data
// commands holding the frame, with 0x0100 added to the code for port 2. This helper supplies a
// block that the tests then change before comparing what the fake tester recorded. PG mode comes
// first, since outside it the exports return 0 and send nothing. The pattern steps by 7, so any
// 256 neighbouring bytes all differ and a shifted or repeated piece shows.
Ravik_FillTxPkt_T block(uint32_t port, uint32_t number, uint32_t length) {
  Ravik_FillTxPkt_T b{};
  b.Port = port;
  b.BlockNumber = number;
  b.FrameLength = length;
  b.Gap = 96;
  b.TxCount = 10;
  b.HeaderValue = 16;
  b.MaskWidth = 10;
  for (uint32_t i = 0; i < sizeof b.Pattern; ++i) b.Pattern[i] = static_cast<uint8_t>(i * 7 + 1);
  return b;
}

Bytes pattern_bytes(const Ravik_FillTxPkt_T& b, uint32_t from, uint32_t to) {
  return Bytes(b.Pattern + from, b.Pattern + to);
}

// The first data command has 32 bytes ahead of up to 1012 frame bytes, the second has 20 ahead of
// the rest. A length of 1013 leaves one byte, 21 in all, padded to 60; 2032 leaves 1020, making
// 1040.
struct SplitCase {
  uint32_t length;
  std::vector<size_t> frames;  // lengths of the data commands
};

class DataFrames : public DeviceTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(DataFrames, LongFramesTakeTwoDataCommands) {
  connect_pg();
  const Ravik_FillTxPkt_T b = block(1, 1, GetParam().length);
  EXPECT_EQ(Ravik_LC_FillTxPkt(b), 1);
  const auto data = tester.sent_with_code(0x8061);
  ASSERT_EQ(data.size(), GetParam().frames.size());
  const uint32_t l = b.FrameLength;
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i].size(), GetParam().frames[i]);
  const uint32_t first = std::min(l, 1012u);
  EXPECT_EQ(Bytes(data[0].begin() + 32, data[0].begin() + 32 + first), pattern_bytes(b, 0, first));
  if (data.size() == 2) {
    // The second command carries only the word with the block bit, 0x01 for block 1, so its frame
    // bytes begin at 20 instead of 32.
    EXPECT_EQ(data[1][16], 0x40);
    EXPECT_EQ(data[1][17], 0x01);
    EXPECT_EQ(Bytes(data[1].begin() + 20, data[1].begin() + 20 + (l - 1012)),
              pattern_bytes(b, 1012, l));
    for (size_t i = 20 + (l - 1012); i < data[1].size(); ++i) EXPECT_EQ(data[1][i], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DataFrames,
                         ::testing::Values(SplitCase{48, {80}}, SplitCase{1012, {1044}},
                                           SplitCase{1013, {1044, 60}},
                                           SplitCase{2032, {1044, 1040}}));

// The accepted range is 48 to 2032. The length is checked only after the header command went out,
// so a refused block has already sent its 0x8160.
TEST_F(DeviceTest, FrameLengthOutOfRangeStopsAfterTheHeader) {
  connect_pg();
  for (uint32_t l : {47u, 2033u}) {
    tester.clear_sent();
    EXPECT_EQ(Ravik_LC_FillTxPkt(block(2, 1, l)), 0);
    const auto sent = tester.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(code_of(sent[0]), 0x8160);
  }
}

// Several fields are coded, not copied: count 10 is sent as 9, header value 5 as 4, mask width 3
// as 0x0007 and block 3 as the bit 0x04. The preamble 7 and the IP offset 14, halved to 7, share
// the byte 0x77.
TEST_F(DeviceTest, HeaderAndDataWordsOfABlock) {
  connect_pg();
  Ravik_FillTxPkt_T b = block(2, 3, 100);
  b.LastBlock = 1;
  b.TxBERT = 1;
  b.Preamble = 7;
  b.IPHeaderOffset = 14;
  b.Tx_Frame_Ctrl = 0x01 | 0x02 | 0x04 | 0x20;
  b.HeaderFlag = 1;
  b.HeaderValue = 5;
  b.MaskWidth = 3;
  b.Gap = 97;
  EXPECT_EQ(Ravik_LC_FillTxPkt(b), 1);
  const auto sent = tester.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], command(0x8160, {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 4, 0x00, 0x07}));
  Bytes data = command(0x8161, {0x40, 0x04, 0, 0, 0xF0, 0x77, 0x50, 100, 0, 0, 0, 22}, 132);
  std::copy(b.Pattern, b.Pattern + 100, data.begin() + 32);
  EXPECT_EQ(sent[1], data);
}

struct WordCase {
  const char* what;
  void (*change)(Ravik_FillTxPkt_T&);
  size_t at;  // in the header command (0x8060) when below 32 and header is set
  bool header;
  Bytes bytes;
};

class Words : public DeviceTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(Words, OfTheBlockCommands) {
  connect_pg();
  Ravik_FillTxPkt_T b = block(1, 1, 64);
  GetParam().change(b);
  EXPECT_EQ(Ravik_LC_FillTxPkt(b), 1);
  // at() throws if a command is missing, so a short log fails the test instead of being read past
  // its end.
  const Bytes f = tester.sent().at(GetParam().header ? 0 : 1);
  const size_t at = GetParam().at;
  EXPECT_EQ(Bytes(f.begin() + at, f.begin() + at + GetParam().bytes.size()), GetParam().bytes)
      << GetParam().what;
}

// Out-of-range fields are replaced, not refused. Counts 0 and 1 both send 0, mask width 16 is cut
// to ten one bits, 0x03FF, and header values 0 and 300 become 0x0F, while 256 is still valid as
// 0xFF. A gap is rounded up to a multiple of 4, divided by 4 and lowered by 3: 96 gives 21, 48
// gives 9, and 134217727 gives 33554429, or 0x01FFFFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, Words,
    ::testing::Values(
        WordCase{"count 0", [](auto& b) { b.TxCount = 0; }, 16, true, {0, 0, 0, 0}},
        WordCase{"count 1", [](auto& b) { b.TxCount = 1; }, 16, true, {0, 0, 0, 0}},
        WordCase{"mask width 16 as 10", [](auto& b) { b.MaskWidth = 16; }, 30, true, {3, 0xFF}},
        WordCase{"mask width 0", [](auto& b) { b.MaskWidth = 0; }, 30, true, {0, 0}},
        WordCase{"header value 0", [](auto& b) { b.HeaderValue = 0; }, 29, true, {0x0F}},
        WordCase{"header value 300", [](auto& b) { b.HeaderValue = 300; }, 29, true, {0x0F}},
        WordCase{"header value 256", [](auto& b) { b.HeaderValue = 256; }, 29, true, {0xFF}},
        WordCase{"block 1 continuous", [](auto& b) { b.Tx_Frame_Ctrl = 0x80; }, 16, false, {0, 0}},
        WordCase{"gap 96", [](auto& b) { b.Gap = 96; }, 24, false, {0, 0, 0, 21}},
        WordCase{"gap 48", [](auto& b) { b.Gap = 48; }, 24, false, {0, 0, 0, 9}},
        WordCase{"gap 0 as 48", [](auto& b) { b.Gap = 0; }, 24, false, {0, 0, 0, 9}},
        WordCase{"gap 11 as 48", [](auto& b) { b.Gap = 11; }, 24, false, {0, 0, 0, 9}},
        WordCase{"gap 134217727",
                 [](auto& b) { b.Gap = 134217727; },
                 24,
                 false,
                 {0x01, 0xFF, 0xFF, 0xFD}},
        WordCase{"gap above the range as its top",
                 [](auto& b) { b.Gap = 0xFFFFFFFF; },
                 24,
                 false,
                 {0x01, 0xFF, 0xFF, 0xFD}},
        WordCase{"IP checksum errors on the top gap",
                 [](auto& b) {
                   // The gap is cut to its top value before the flag 0x20 is merged into the same
                   // word, so the first byte 0x01 becomes 0x21.
                   b.Gap = 0x80000000;
                   b.Tx_Frame_Ctrl = 0x10;
                 },
                 24,
                 false,
                 {0x21, 0xFF, 0xFF, 0xFD}},
        WordCase{"preamble 15 beside the IP offset",
                 [](auto& b) {
                   b.Preamble = 15;
                   b.IPHeaderOffset = 14;
                 },
                 21,
                 false,
                 {0x7F}},
        WordCase{"preamble 16 as 15",
                 [](auto& b) {
                   // The preamble has four bits, so 16 is held at 15; its fifth bit would
                   // otherwise land in the IP offset's half of the byte.
                   b.Preamble = 16;
                   b.IPHeaderOffset = 14;
                 },
                 21,
                 false,
                 {0x7F}},
        WordCase{"preamble 255 as 15",
                 [](auto& b) {
                   // Offset 2 halves to 1, so a preamble spilling over would show as 0xFF rather
                   // than 0x1F.
                   b.Preamble = 255;
                   b.IPHeaderOffset = 2;
                 },
                 21,
                 false,
                 {0x1F}},
        WordCase{"IP checksum errors",
                 [](auto& b) { b.Tx_Frame_Ctrl = 0x10; },
                 22,
                 false,
                 {0x80, 64, 0x20, 0, 0, 21}},
        WordCase{"length flag", [](auto& b) { b.Tx_Frame_Ctrl = 0x08; }, 22, false, {0x80, 64}},
        WordCase{"IP header beyond 30", [](auto& b) { b.IPHeaderOffset = 40; }, 21, false, {0xF0}},
        WordCase{"marker",
                 [](auto& b) {
                   // Marker numbers are sent one lower, so 3 appears as the 2 in 0x82.
                   b.MarkerEnable = 1;
                   b.MarkerNumber = 3;
                   b.Tx_Frame_Ctrl = 0x01;
                 },
                 20,
                 false,
                 {0x82}},
        WordCase{"marker 0 leaves the error flags",
                 [](auto& b) {
                   // Number 0 counts as no marker, and only the error flag 0x80 remains.
                   b.MarkerEnable = 1;
                   b.MarkerNumber = 0;
                   b.Tx_Frame_Ctrl = 0x01;
                 },
                 20,
                 false,
                 {0x80}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(DeviceTest, MarkerReplacesFrameBytes) {
  connect_pg();
  Ravik_FillTxPkt_T b = block(1, 1, 64);
  b.MarkerEnable = 1;
  b.MarkerNumber = 14;
  b.MarkerValue = 0x11223344;
  // The expected bytes come from a copy made before the call, so a change to b could not hide
  // itself.
  const Ravik_FillTxPkt_T original = b;
  EXPECT_EQ(Ravik_LC_FillTxPkt(b), 1);
  Bytes expected = pattern_bytes(original, 0, 64);
  // The marker value keeps its memory order, unlike the command words, which go out high byte
  // first.
  std::memcpy(expected.data() + 48, &original.MarkerValue, 4);
  // Marker 14 is stored as 13; the pattern bytes 52 to 54 between the value and this byte stay.
  expected[55] = 13;
  const Bytes data = tester.sent_with_code(0x8061).at(0);
  EXPECT_EQ(Bytes(data.begin() + 32, data.end()), expected);

  // Without a usable number the frame goes out as it is.
  tester.clear_sent();
  // Reusing b also shows that the first call left its pattern untouched.
  b.MarkerNumber = 0;
  EXPECT_EQ(Ravik_LC_FillTxPkt(b), 1);
  const Bytes plain = tester.sent_with_code(0x8061).at(0);
  EXPECT_EQ(Bytes(plain.begin() + 32, plain.end()), pattern_bytes(original, 0, 64));
}

TEST_F(DeviceTest, TransmissionControl) {
  connect_pg();
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 1);
  EXPECT_EQ(Ravik_LC_StopTxPkt(2), 1);
  EXPECT_EQ(Ravik_LC_PauseTxPkt(1), 1);
  EXPECT_EQ(Ravik_LC_ResumeTxPkt(2), 1);
  EXPECT_EQ(tester.sent(), (std::vector<Bytes>{command(0x8001), command(0x8100), command(0x8002),
                                               command(0x8103)}));
}

TEST_F(DeviceTest, TransmitExportsAreRefusedOutsidePgMode) {
  connect();
  EXPECT_EQ(Ravik_LC_FillTxPkt(block(1, 1, 64)), 0);
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 0);
  EXPECT_EQ(Ravik_LC_StopTxPkt(1), 0);
  EXPECT_EQ(Ravik_LC_PauseTxPkt(1), 0);
  EXPECT_EQ(Ravik_LC_ResumeTxPkt(1), 0);
  EXPECT_TRUE(tester.sent().empty());
}

TEST_F(DeviceTest, UnsentHeaderFailsTheBlock) {
  connect_pg();
  tester.send_fails = true;
  EXPECT_EQ(Ravik_LC_FillTxPkt(block(1, 1, 64)), 0);
  EXPECT_EQ(Ravik_LC_StartTxPkt(1), 0);
}

}  // namespace
