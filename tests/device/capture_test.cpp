// Capture configuration, capture start and stop, UDF counters and receive BERT.
#include "device/library_state.h"
#include "tests/device/device_fixture.h"

#include <cstring>

using namespace devicetest;

namespace {

// k counts from 0, so k = 2 is what the frame comments below call pattern 3. The length is taken
// from value alone; mask must hold as many bytes, since nothing here compares the two.
void put_pattern(Ravik_UDFFilter_T& f, int k, std::initializer_list<uint8_t> value,
                 std::initializer_list<uint8_t> mask, uint32_t offset) {
  std::copy(value.begin(), value.end(), f.Content + RAVIK_UDF_POS[k]);
  std::copy(mask.begin(), mask.end(), f.Mask + RAVIK_UDF_POS[k]);
  f.Length[k] = static_cast<uint32_t>(value.size());
  f.Offset[k] = offset;
}

// The patterns differ in length and reach both ends of the offset range, 0 and 2047, so a
// misplaced or badly padded field shows in the frame. Patterns not filled here keep length 0 from
// c{}.
Ravik_StartRxCapture_T sample_config(uint32_t port) {
  Ravik_StartRxCapture_T c{};
  c.Port = port;
  put_pattern(c.Filter1, 0, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E}, {0xF1, 0xF2, 0xF3, 0xF4, 0xF5}, 12);
  put_pattern(c.Filter1, 2, {0x0A, 0x0B, 0x0C}, {0xFF, 0xFF, 0x0F}, 26);
  put_pattern(c.Filter1, 5, {0x99}, {0x88}, 2047);
  put_pattern(c.Filter2, 1, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, 0);
  put_pattern(c.Filter2, 4, {0xA1, 0xA2, 0xA3, 0xA4}, {0xB1, 0xB2, 0xB3, 0xB4}, 100);
  c.UpperBound = 1518;
  c.LowerBound = 64;
  c.CaptureCtrl = 0x003 | 0x400 | 0x800;  // 0x800 is not a mode bit and is not sent
  // Bits 0, 2 and 5 are the patterns filled in Filter1; 0x12 below is bits 1 and 4, those filled
  // in Filter2.
  c.EnableFilter1UDF = 0x25;
  c.EnableFilter2UDF = 0x12;
  c.Filter1UDFLogic = 7;
  c.Filter2UDFLogic = 12;
  return c;
}

// The capture-control frame of sample_config, written from the command's layout.
Bytes sample_control(uint16_t code, uint16_t control, uint16_t upper) {
  // A pattern's 16-bit word holds the offset in its low 12 bits and the length minus one above
  // them: 5 bytes at 12 give 12 + 4 * 4096 = 0x400C.
  Bytes f = command(code, {}, 248);
  set16(f, 16, control);
  set16(f, 20, upper);
  set16(f, 22, 64);
  // Filter 1, pattern 1: 5 bytes at 12 in a 6-byte field.
  set16(f, 24, 12 + 4 * 4096);
  // Values are right-aligned. The 6-byte field is split into two bytes here and four at 40, so a
  // 5-byte pattern leaves a leading zero byte.
  set16(f, 32, 0x000A);
  set32(f, 40, 0x0B0C0D0E);
  set16(f, 56, 0x00F1);
  set32(f, 64, 0xF2F3F4F5);
  // Patterns without a length send offset 0 as a one-byte pattern, and zero fields.
  // Pattern 3: 3 bytes at 26 in a 4-byte field.
  set16(f, 28, 26 + 2 * 4096);
  set32(f, 48, 0x000A0B0C);
  set32(f, 72, 0x00FFFF0F);
  // Pattern 6: one byte at 2047.
  set16(f, 82, 2047);
  set32(f, 100, 0x00000099);
  set32(f, 124, 0x00000088);
  // Filter 2, pattern 2: 6 bytes at 0.
  set16(f, 138, 5 * 4096);
  set16(f, 146, 0x0102);
  set32(f, 156, 0x03040506);
  set16(f, 170, 0x0708);
  set32(f, 180, 0x090A0B0C);
  // Filter 2, pattern 5: 4 bytes at 100.
  set16(f, 192, 100 + 3 * 4096);
  set32(f, 208, 0xA1A2A3A4);
  set32(f, 232, 0xB1B2B3B4);
  return f;
}

TEST_F(DeviceTest, CaptureConfigurationSendsControlAndUdfCounters) {
  connect();
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(sample_config(2)), 1);
  const auto sent = tester.sent();
  ASSERT_EQ(sent.size(), 2u);
  // The code is 0x8005 plus 0x100 for port 2. CaptureCtrl 0x003 becomes 0x0008 | 0x0004 and 0x400
  // becomes 0x1000, while the 0x8000 that a start adds is still absent.
  EXPECT_EQ(sent[0], sample_control(0x8105, 0x000C | 0x1000, 1518));
  // The enable bits go out unchanged but the logic values are translated: 7 is sent as 9 and 12 as
  // 0.
  EXPECT_EQ(sent[1], command(0x8109, {0x25, 9, 0x12, 0}));
  EXPECT_FALSE(device::port_state(2).capture_on.load());
}

struct ModeBit {
  uint32_t record_bit;
  uint16_t control_bit;
};

class CaptureModeBits : public DeviceTest, public ::testing::WithParamInterface<ModeBit> {};

// Configuring and starting send one control frame each, and they differ in bit 0x8000, which the
// start adds. Filtering by code leaves out the acknowledgement that a start also sends.
TEST_P(CaptureModeBits, EachBecomesItsOwnControlBit) {
  connect();
  Ravik_StartRxCapture_T c{};
  c.Port = 1;
  c.CaptureCtrl = GetParam().record_bit;
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(c), 1);
  ASSERT_EQ(Ravik_LC_StartRxCapture(1), 1);
  const auto control = tester.sent_with_code(0x8005);
  ASSERT_EQ(control.size(), 2u);
  EXPECT_EQ(get16(control[0], 16), GetParam().control_bit);
  EXPECT_EQ(get16(control[1], 16), 0x8000 | GetParam().control_bit);
}

// The two lowest bits swap places, 0x001 to 0x0008 and 0x002 to 0x0004. From 0x004 to 0x400 the
// bit moves up by two, as in 0x100 to 0x0400, so a plain shift of the whole word would be wrong.
INSTANTIATE_TEST_SUITE_P(Table, CaptureModeBits,
                         ::testing::Values(ModeBit{0x001, 0x0008}, ModeBit{0x002, 0x0004},
                                           ModeBit{0x004, 0x0010}, ModeBit{0x008, 0x0020},
                                           ModeBit{0x010, 0x0040}, ModeBit{0x020, 0x0080},
                                           ModeBit{0x040, 0x0100}, ModeBit{0x080, 0x0200},
                                           ModeBit{0x100, 0x0400}, ModeBit{0x200, 0x0800},
                                           ModeBit{0x400, 0x1000},
                                           // Bits above the table are no mode and send nothing.
                                           ModeBit{0x800, 0x0000}, ModeBit{0x80000000, 0x0000}),
                         [](const auto& param) { return "bit" + std::to_string(param.index); });

TEST_F(DeviceTest, StartCaptureSendsTheStoredConfigurationEnabledThenAnAcknowledgement) {
  connect();
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(sample_config(1)), 1);
  // Configuring has already sent a control frame and a counter frame; without this they would be
  // counted as part of the start.
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_StartRxCapture(1), 1);
  EXPECT_EQ(tester.sent(),
            (std::vector<Bytes>{sample_control(0x8005, 0x900C, 1518), command(0x801F)}));
  EXPECT_TRUE(device::port_state(1).capture_on.load());
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 1);
  EXPECT_EQ(tester.sent(), std::vector<Bytes>{command(0x8004)});
  EXPECT_FALSE(device::port_state(1).capture_on.load());
}

// The start is not refused for want of a configuration: the frame carries 0x8000 in the control
// word and zeros in its other parameter bytes.
TEST_F(DeviceTest, StartBeforeAnyConfigurationSendsAnEmptyOne) {
  connect();
  EXPECT_EQ(Ravik_LC_StartRxCapture(2), 1);
  Bytes expected = command(0x8105, {}, 248);
  set16(expected, 16, 0x8000);
  EXPECT_EQ(tester.sent()[0], expected);
}

struct Refusal {
  const char* what;
  void (*spoil)(Ravik_StartRxCapture_T&);
};

class RefusedConfiguration : public DeviceTest, public ::testing::WithParamInterface<Refusal> {};

// A refused configuration still replaces the stored one, so the start after it fails too and sends
// nothing. A valid configuration then makes the port usable again without a reconnect.
TEST_P(RefusedConfiguration, SendsNothingAndIsKept) {
  connect();
  Ravik_StartRxCapture_T c = sample_config(1);
  GetParam().spoil(c);
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(c), 0);
  EXPECT_EQ(Ravik_LC_StartRxCapture(1), 0);
  EXPECT_TRUE(tester.sent().empty());
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(sample_config(1)), 1);
  EXPECT_EQ(Ravik_LC_StartRxCapture(1), 1);
}

// Each case spoils one field of a valid sample, one step past its limit: 2047 for offsets and
// bounds, 4 bytes for pattern 3 and 6 bytes for pattern 1. Filter2.Offset[3] belongs to a pattern
// of length 0, so offsets are checked even where no pattern is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedConfiguration,
    ::testing::Values(
        Refusal{"offset 2048", [](Ravik_StartRxCapture_T& c) { c.Filter2.Offset[3] = 2048; }},
        Refusal{"pattern 3 of 5 bytes", [](Ravik_StartRxCapture_T& c) { c.Filter1.Length[2] = 5; }},
        Refusal{"pattern 1 of 7 bytes", [](Ravik_StartRxCapture_T& c) { c.Filter1.Length[0] = 7; }},
        Refusal{"upper bound 2048", [](Ravik_StartRxCapture_T& c) { c.UpperBound = 2048; }},
        Refusal{"lower bound 2048", [](Ravik_StartRxCapture_T& c) { c.LowerBound = 2048; }}));

// The largest length pattern 1 takes, one below the 7 refused above.
TEST_F(DeviceTest, SixBytePatternIsAccepted) {
  connect();
  Ravik_StartRxCapture_T c = sample_config(1);
  c.Filter1.Length[0] = 6;
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(c), 1);
}

TEST_F(DeviceTest, UdfCounterExports) {
  connect();
  Ravik_StartRxCapture_T c = sample_config(2);
  c.Filter1UDFLogic = 6;
  c.Filter2UDFLogic = 5;
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(c), 1);
  // Configuring sends 0x8109 as well, so it must be forgotten for the frame below to prove that
  // the start sends it again. Logic 6 goes out as 8, while 5 stays 5.
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_StartRxUDFCounter(2), 1);
  EXPECT_EQ(Ravik_LC_StopRxUDFCounter(2), 1);
  EXPECT_EQ(tester.sent(),
            (std::vector<Bytes>{command(0x8109, {0x25, 8, 0x12, 5}), command(0x8108)}));
}

TEST_F(DeviceTest, ReceiveBertResendsTheCaptureControlInPgModeOnly) {
  connect();
  ASSERT_EQ(Ravik_LC_SetRxCaptureConfiguration(sample_config(1)), 1);
  ASSERT_EQ(Ravik_LC_StartRxCapture(1), 1);
  tester.clear_sent();
  // Outside PG mode the call is refused before it changes anything: no frame goes out and
  // bert_enable stays 0.
  EXPECT_EQ(Ravik_LC_SetRxBERT(1, 1), 0);
  EXPECT_TRUE(tester.sent().empty());
  EXPECT_EQ(device::port_state(1).bert_enable, 0u);

  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  tester.clear_sent();
  EXPECT_EQ(Ravik_LC_SetRxBERT(1, 1), 1);
  // BERT is carried by bit 0x8000 of the upper bound field, 1518 + 0x8000 = 0x85EE. The control
  // word is still 0x900C, so the running capture stays enabled.
  EXPECT_EQ(tester.sent(), std::vector<Bytes>{sample_control(0x8005, 0x900C, 1518 + 0x8000)});
}

TEST_F(DeviceTest, CaptureCommandsFailWhenNothingCanBeSent) {
  connect();
  // Set after connect, which needs its own commands to get through.
  tester.send_fails = true;
  EXPECT_EQ(Ravik_LC_SetRxCaptureConfiguration(sample_config(1)), 0);
  EXPECT_EQ(Ravik_LC_StartRxCapture(1), 0);
  // The port is marked as capturing even though the start returned 0, so the flag does not tell
  // whether the tester received the command.
  EXPECT_TRUE(device::port_state(1).capture_on.load());
  EXPECT_EQ(Ravik_LC_StopRxCapture(1), 0);
  EXPECT_EQ(Ravik_LC_StartRxUDFCounter(1), 0);
  EXPECT_EQ(Ravik_LC_StopRxUDFCounter(1), 0);
}

}  // namespace
