/*
 * Checks the arithmetic and state of the gap converter without a window. Each test sets view,
 * frame size, unit, speed and granularity, then enters a value or changes a setting and reads the
 * gap, captions, rate list and message boxes. The gap in bit times is the value behind all units:
 * an entry is converted to it, rounded up to the granularity and held to limits, and the other
 * figures follow from it. Expected numbers come from exact fractions, since doubles would shift
 * some gaps by a whole step.
 */
#include "txgen/ifg_converter_core.h"

#include "tests/support/scripted_boxes.h"
#include "txgen/exact_decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using txgen::IfgConverterCore;
using Strings = std::vector<std::string>;

constexpr const char* kOutOfSpec = "The input value is out of SPEC";

std::string Text(const mpq_class& v) { return txgen::GeneralText(v); }

// The converter of the IFG converter window right after opening.
IfgConverterCore WindowStart() {
  IfgConverterCore c;
  c.SetViewType(0);
  // The frame takes (8 + 60 + 4) x 8 = 576 bit times before the gap; the 4 bytes are added by the
  // converter. Unit 0 keeps the current unit, speed 0 is 10 Mbit/s and the last argument is the
  // granularity in bit times.
  c.SetUnitDisplay(8, 60, 0, 0, 4);
  return c;
}

// The converter of the transmit matrix window right after opening.
IfgConverterCore MatrixStart() {
  IfgConverterCore c;
  c.SetViewType(1);
  // Units count from 1 here, so 6 is utilization; speed 1 is 100 Mbit/s, or 10 ns for each bit.
  c.SetUnitDisplay(8, 60, 6, 1, 4);
  return c;
}

TEST(IfgConverter, WindowStartListsAndCaptions) {
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c = WindowStart();
  // The entries are gaps for falling utilization. The first is 96 bit times x 100 ns = 9600; the
  // last is 5 %, 67200 / 5 - 576 = 12864 bit times, or 1286400 ns.
  EXPECT_EQ(c.RateList(),
            (Strings{"9600",   "12800",  "16800",  "21200",  "26400",  "32000",  "38400",
                     "45600",  "54400",  "64400",  "76800",  "91600",  "110400", "134400",
                     "166400", "211200", "278400", "390400", "614400", "1286400"}));
  EXPECT_EQ(c.RateListSelected(), 0);
  // With the gap of 96 a packet takes 672 bit times, so 10^7 / 672 = 14880.95 packets/sec. The
  // three bit rates multiply this by 480 bits (60 bytes), 512 (with the 4 added) and 576 (with the
  // 8 as well).
  EXPECT_EQ(c.InfoCaptions(),
            (Strings{"nsec:\t 9600", "usec:\t 9.6", "msec:\t 0.0096", "sec:\t 0.0000096",
                     "packet/sec:\t 14881.0", "%Utilization: \t 100.00", "DataBits/sec:\t 7142857",
                     "FrameBits/sec:\t 7619048", "TotalBits/sec:\t 8571429", "BitTime:\t 96"}));
  EXPECT_EQ(c.GetIFGValue(), 96);
  EXPECT_EQ(c.GetUnitType(), 1);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(IfgConverter, MatrixStartListsAndCaptions) {
  IfgConverterCore c = MatrixStart();
  // The 10 % entry is a gap of exactly 6144 = 1536 x 4: plain doubles drop it to 6140.
  EXPECT_EQ(c.RateList(),
            (Strings{"100", "95.45", "90.32", "85.28", "80", "75", "70", "65.12", "60", "55.08",
                     "50",  "45.04", "40",    "35",    "30", "25", "20", "15",    "10", "5"}));
  EXPECT_EQ(c.RateListSelected(), 0);
  // Entry 18 is the 10 % line: 6144 bit times x 10 ns = 61440.
  EXPECT_EQ(c.TableEntry(txgen::kNsec, 18), 61440);
  EXPECT_EQ(c.InfoCaptions()[0], "Overall Rate:");
  EXPECT_EQ(c.InfoCaptions()[1], "packet/sec:\t 148809.5");
  EXPECT_EQ(c.InfoCaptions()[6], "Average Frame Gap:");
  EXPECT_EQ(c.InfoCaptions().size(), 12u);
}

// One typed value and the state expected after it. Units are item indexes from 0, and the gap is
// compared as text of up to fifteen digits.
struct EntryCase {
  const char* name;
  uint8_t speed;
  uint8_t granularity;
  int unit;  // item index of the unit box
  const char* entered;
  const char* gap;    // gap in bit times afterwards
  int shown_unit;     // a value to check in another unit
  const char* shown;  // its caption text
  bool out_of_spec;
  int list_top_inserted;  // 1: the current value stands at the top, 0: a table entry, -1: skip
};

class Entries : public ::testing::TestWithParam<EntryCase> {};

// Runs one entry in the order a user causes it: CheckEntry refuses empty or zero text, then
// ApplyEnteredValue converts the rest. A list of 21 lines means that the new value matched none of
// the 20 table entries and was put on top.
TEST_P(Entries, EnteredValueGivesGap) {
  const EntryCase& e = GetParam();
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c;
  c.SetViewType(0);
  // The index is raised by one because SetUnitDisplay counts units from 1 and reads 0 as no
  // change.
  c.SetUnitDisplay(8, 60, static_cast<uint8_t>(e.unit + 1), e.speed, e.granularity);
  // Only boxes raised by the entry itself may count below.
  boxes.clear();
  ASSERT_TRUE(c.CheckEntry(e.entered));
  c.ApplyEnteredValue(e.unit, e.entered);
  EXPECT_EQ(Text(c.Value(txgen::kBitTime)), e.gap);
  // In view type 0 the captions stand in unit order, so the unit index also picks the caption.
  EXPECT_EQ(c.InfoCaptions()[static_cast<size_t>(e.shown_unit)], e.shown);
  // ASSERT stops the test here, so the lines below never index an empty list.
  ASSERT_EQ(boxes.shown().size(), e.out_of_spec ? 1u : 0u);
  if (e.out_of_spec) {
    EXPECT_EQ(boxes.shown()[0].text, kOutOfSpec);
    EXPECT_EQ(boxes.shown()[0].title, "Note");
  }
  if (e.list_top_inserted >= 0) {
    EXPECT_EQ(c.RateList().size(), e.list_top_inserted ? 21u : 20u);
    if (e.list_top_inserted) {
      EXPECT_EQ(c.RateListSelected(), 0);
    }
  }
}

// Nsec1234 is 123.4 bit times at 10 ns and goes up to 124. Packets100000 leaves 10^8 / 100000 -
// 576 = 424. Too small a gap becomes 48 at granularity 4 or 88 at granularity 8, with the message;
// Util150 and granularity 32 are corrected silently, to 96 and 64. The upper limit 134217727 is no
// multiple of 4: it is applied as it stands, not rounded to the granularity.
INSTANTIATE_TEST_SUITE_P(
    EdgeList, Entries,
    ::testing::Values(
        EntryCase{"Util50", 1, 4, txgen::kUtilization, "50", "768", txgen::kPacketSec,
                  "packet/sec:\t 74404.8", false, 0},
        EntryCase{"Nsec1234", 1, 4, txgen::kNsec, "1234", "124", txgen::kNsec, "nsec:\t 1240",
                  false, 1},
        EntryCase{"Nsec10", 1, 4, txgen::kNsec, "10", "48", txgen::kNsec, "nsec:\t 480", true, -1},
        EntryCase{"BitTime97", 0, 4, txgen::kBitTime, "97", "100", txgen::kBitTime,
                  "BitTime:\t 100", false, -1},
        EntryCase{"BitTime50Gran8", 0, 8, txgen::kBitTime, "50", "88", txgen::kBitTime,
                  "BitTime:\t 88", true, -1},
        EntryCase{"Packets100000", 1, 4, txgen::kPacketSec, "100000", "424", txgen::kUtilization,
                  "%Utilization: \t 67.20", false, -1},
        EntryCase{"Util150", 1, 4, txgen::kUtilization, "150", "96", txgen::kUtilization,
                  "%Utilization: \t 100.00", false, 0},
        EntryCase{"Gran32Raised", 2, 32, txgen::kBitTime, "40", "64", txgen::kBitTime,
                  "BitTime:\t 64.0000000000", false, -1},
        EntryCase{"Gran32NoMaximum", 2, 32, txgen::kBitTime, "200000000", "200000000",
                  txgen::kBitTime, "BitTime:\t 200000000.0000000000", false, -1},
        EntryCase{"Gran4Maximum", 0, 4, txgen::kBitTime, "200000000", "134217727", txgen::kBitTime,
                  "BitTime:\t 134217727", true, -1},
        // Gaps typed as exact multiples of the granularity stay; in doubles 16.12 usec x 1000
        // x 0.1 is 1612.0000000000002 and rounds up to 1616.
        EntryCase{"UsecExactMultiple100", 1, 4, txgen::kUsec, "16.12", "1612", txgen::kNsec,
                  "nsec:\t 16120", false, -1},
        EntryCase{"UsecExactMultiple10", 0, 4, txgen::kUsec, "64.4", "644", txgen::kNsec,
                  "nsec:\t 64400", false, -1},
        EntryCase{"DataBitsWhole", 1, 4, txgen::kDataBits, "48000000", "424", txgen::kDataBits,
                  "DataBits/sec:\t 48000000", false, -1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(IfgConverter, ExactTieRoundsAwayFromZero) {
  // 10^7 / 64000 = 156.25 exactly: one decimal gives 156.3 (printf's half-even gives 156.2).
  IfgConverterCore c = WindowStart();
  // The gap of 63424 plus 576 for the frame makes the 64000. Unit 5 puts packets/sec in the list,
  // where the current value stands first.
  c.SetGapDisplay(63424, 5, 0, 4);
  EXPECT_EQ(c.InfoCaptions()[4], "packet/sec:\t 156.3");
  EXPECT_EQ(c.RateList()[0], "156.3");
}

TEST(IfgConverter, GigabitAfterSpeedChange) {
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c = WindowStart();
  c.SetUnitDisplay(8, 60, 1, 2, 8);
  EXPECT_EQ(c.GetIFGValue(), 96);
  EXPECT_EQ(c.InfoCaptions()[9], "BitTime:\t 96.0000000000");
  EXPECT_EQ(c.InfoCaptions()[0], "nsec:\t 96");
  c.SelectUnit(txgen::kBitTime);
  c.ApplyEnteredValue(txgen::kBitTime, "96");
  ASSERT_GE(c.RateList().size(), 5u);
  // The table itself starts at 96.0000172032 in this unit, which is not equal to 96, so the
  // entered value becomes a 21st line on top.
  EXPECT_EQ(Strings(c.RateList().begin(), c.RateList().begin() + 5),
            (Strings{"96", "96.0000172032", "128.000022528", "168.000011904", "208.0000025088"}));
  EXPECT_EQ(c.RateList().size(), 21u);
  EXPECT_EQ(c.RateListSelected(), 0);
}

TEST(IfgConverter, SpeedAndFrameChanges) {
  IfgConverterCore c = WindowStart();
  // A gap of 200 differs from the default 96, so a reset can be told from a kept value.
  c.SetGapDisplay(200, 0, 0, 4);
  c.SetUnitDisplay(8, 100, 0, 0, 4);
  EXPECT_EQ(c.GetIFGValue(), 200);  // same speed: the gap stays
  c.SetUnitDisplay(8, 100, 0, 3, 4);
  EXPECT_EQ(c.GetIFGValue(), 200);  // no standard speed: kept
  EXPECT_EQ(c.InfoCaptions()[0], "nsec:\t 20000");
  c.SetUnitDisplay(8, 100, 0, 1, 4);
  EXPECT_EQ(c.GetIFGValue(), 96);  // another speed: back to the minimum
  c.SelectUnit(txgen::kMsec);
  c.SetUnitDisplay(8, 100, 0, 1, 4);
  EXPECT_EQ(c.GetUnitType(), 3);  // unit 0 keeps the unit box
}

TEST(IfgConverter, TypingAFrameSizeKeepsTheGap) {
  IfgConverterCore c = WindowStart();
  // These are the sizes seen after each key while 1500 is typed; none of them may reset the gap.
  for (int size : {1, 15, 150, 1500}) {
    c.SetUnitDisplay(8, static_cast<uint16_t>(size), 1, 0, 4);
    EXPECT_EQ(c.GetIFGValue(), 96) << size;
    // The 12 is the 8 bytes in front plus the 4 added to the frame size. For 1500 this gives 10^7
    // / 12192, compared as a fraction without rounding.
    EXPECT_EQ(c.Value(txgen::kPacketSec), mpq_class(10000000) / ((size + 12) * 8 + 96)) << size;
  }
}

TEST(IfgConverter, InfoItems) {
  IfgConverterCore c = MatrixStart();
  c.InfoItemClicked(0);
  EXPECT_EQ(c.GetUnitType(), 6);
  c.InfoItemClicked(6);
  EXPECT_EQ(c.GetUnitType(), 6);
  c.InfoItemClicked(11);
  EXPECT_EQ(c.GetUnitType(), 10);
  c.InfoItemClicked(1);
  EXPECT_EQ(c.GetUnitType(), 5);
  IfgConverterCore w = WindowStart();
  w.InfoItemClicked(4);
  EXPECT_EQ(w.GetUnitType(), 5);
  // The caption shows 14881.0 for the same value; list texts drop trailing zeros.
  EXPECT_EQ(w.RateList()[0], "14881");
}

TEST(IfgConverter, EmptyOrZeroEntryWarns) {
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c = WindowStart();
  for (const char* text : {"", "0", "0.000"}) {
    boxes.clear();
    EXPECT_FALSE(c.CheckEntry(text));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Please input a valid value!");
    EXPECT_EQ(boxes.shown()[0].title, "Warning");
  }
}

TEST(IfgConverter, NoNumberShowsTheErrorAndKeepsTheState) {
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c = WindowStart();
  c.ApplyEnteredValue(txgen::kNsec, "12.3.4");
  // Data bits must be a whole number, so a fraction that other units accept is an error here.
  c.ApplyEnteredValue(txgen::kDataBits, "1000.5");
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(boxes.shown()[1].text, "'1000.5' is not a valid integer value");
  EXPECT_EQ(c.GetIFGValue(), 96);
}

TEST(IfgConverter, DataBitsWithFrameSizeZeroIsRefused) {
  testsupport::ScriptedBoxes boxes;
  IfgConverterCore c = WindowStart();
  // A frame size of 0 carries no data bits, so no packet rate, and no gap, can be derived from
  // 1000 data bits/sec.
  c.SetUnitDisplay(8, 0, 7, 0, 4);
  boxes.clear();
  c.ApplyEnteredValue(txgen::kDataBits, "1000");
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Please input a valid value!");
  EXPECT_EQ(boxes.shown()[0].title, "Warning");
  EXPECT_EQ(c.GetIFGValue(), 96);
}

TEST(IfgConverter, InitialFrameAtGigabitUsesGranularity32) {
  IfgConverterCore c = WindowStart();
  c.InitialFrame(2);
  EXPECT_EQ(c.GetIFGValue(), 96);
  // 40 goes up to 64, the next multiple of 32; granularity 4 would have left 40 unrounded.
  c.ApplyEnteredValue(txgen::kBitTime, "40");
  EXPECT_EQ(c.GetIFGValue(), 64);
}

TEST(IfgConverter, MbitLine) {
  IfgConverterCore c;
  c.SetViewType(0);
  // The fourth argument is a rate in Mbit/s: at 50 a bit lasts 20 ns, and 96 x 20 = 1920.
  c.SetUnitDisplay2(8, 60, 1, 50, 4);
  EXPECT_EQ(c.GetIFGValue(), 96);
  EXPECT_EQ(c.InfoCaptions()[0], "nsec:\t 1920");
  c.SetUnitDisplay(8, 60, 0, 3, 4);  // no standard speed: the 50 Mbit/s line stays
  EXPECT_EQ(c.InfoCaptions()[0], "nsec:\t 1920");
}

TEST(IfgConverter, EveryTableGapIsAMultipleOfTheGranularity) {
  // Sweep where exact table gaps land on the granularity; doubles lose some of them.
  for (uint8_t speed = 0; speed < 3; ++speed)
    for (uint16_t size = 48; size <= 2028; size += 13) {
      // A new converter for each pass keeps the gap and speed of the last one out of the result.
      IfgConverterCore c;
      c.SetViewType(0);
      c.SetUnitDisplay(8, size, 1, speed, speed == 2 ? 8 : 4);
      for (int i = 1; i < txgen::kTableEntries; ++i) {
        // Turns nanoseconds back into bit times: a bit lasts 100, 10 or 1 ns at speeds 0, 1 and 2.
        // A denominator of 1 then means a whole number of bits.
        const mpq_class bits =
            c.TableEntry(txgen::kNsec, i) * (speed == 0   ? txgen::Fraction(1, 100)
                                             : speed == 1 ? txgen::Fraction(1, 10)
                                                          : mpq_class(1));
        ASSERT_EQ(bits.get_den(), 1);
      }
    }
}

}  // namespace
