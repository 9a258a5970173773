/*
 * Checks the frame table that MaskPreview builds from a hex base value and a list of masks, and
 * the 512-bit values that come with it. A successful call to PreViewMaskOpration replaces the memo
 * lines, the values and the frame count together; a refused one returns false and leaves the
 * earlier results standing. Values()[0] is a heading, so frame n is read at index n. Where a
 * refusal opens a box, ScriptedBoxes catches it and has to be created before that call.
 */
#include "txgen/mask_preview.h"

#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using txgen::MaskPreview;
using txgen::T_MaskTemplate;
using Strings = std::vector<std::string>;

T_MaskTemplate Mask(uint16_t offset, uint8_t mode, uint16_t step, uint16_t bound, uint8_t bits,
                    const char* value) {
  return T_MaskTemplate{offset, mode, step, bound, bits, value};
}

// Offset counts bits from the left of the base value to the end of the field. In Up, offset 16
// with 8 bits picks the second byte, 0x11; a counter running 0, 1, 2 is added and starts over on
// reaching the bound 3, which gives 11, 12, 13, 11. BoundBelowStep shows a reset to 0 rather than
// a remainder: 5 mod 3 would add 2, yet the byte stays 11.
struct SeriesCase {
  const char* name;
  const char* base;
  T_MaskTemplate mask;
  Strings first_rows;
};

class Series : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(Series, RowsFollowTheMask) {
  const SeriesCase& c = GetParam();
  MaskPreview view;
  // The call may write to the mask table, as the MaxBitBound check below shows, so the const
  // parameter is copied first.
  T_MaskTemplate mask = c.mask;
  ASSERT_TRUE(view.PreViewMaskOpration(c.base, 1, &mask, 300));
  for (size_t i = 0; i < c.first_rows.size(); ++i)
    EXPECT_EQ(view.Values()[i + 1], c.first_rows[i]) << "row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeList, Series,
    ::testing::Values(
        SeriesCase{"Fixed", "00112233", Mask(16, 0, 0, 0, 8, "0F"), {"00012233", "00012233"}},
        SeriesCase{"Up",
                   "00112233",
                   Mask(16, 1, 1, 3, 8, "FF"),
                   {"00112233", "00122233", "00132233", "00112233", "00122233"}},
        SeriesCase{"BoundBelowStep",
                   "00112233",
                   Mask(16, 1, 5, 3, 8, "FF"),
                   {"00112233", "00112233", "00112233"}},
        SeriesCase{"FourBitsOfEight",
                   "00112233",
                   Mask(16, 1, 1, 3, 4, "FF"),
                   {"00012233", "00022233", "00032233", "00012233"}},
        SeriesCase{
            "StepZeroKeepsStart", "00112233", Mask(16, 1, 0, 3, 8, "FF"), {"00112233", "00112233"}},
        SeriesCase{
            "SixteenDigits", "0011223344556677", Mask(64, 0, 0, 0, 8, "FF"), {"0011223344556677"}},
        SeriesCase{"OffsetAtTheEnd",
                   "00112233",
                   Mask(32, 1, 1, 2, 8, "FF"),
                   {"00112233", "00112234", "00112233"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(MaskPreview, CountingDownWraps) {
  MaskPreview view;
  T_MaskTemplate mask = Mask(8, 2, 1, 256, 8, "FF");
  ASSERT_TRUE(view.PreViewMaskOpration("00", 1, &mask, 300));
  EXPECT_EQ(view.Values()[1], "00");
  EXPECT_EQ(view.Values()[2], "FF");
  EXPECT_EQ(view.Values()[3], "FE");
  // Row n holds 0 - (n - 1) modulo 256: row 256 gives -255, which is 0x01, and row 257 is back at
  // 00.
  EXPECT_EQ(view.Values()[256], "01");
  EXPECT_EQ(view.Values()[257], "00");
}

TEST(MaskPreview, MemoListsEveryMask) {
  MaskPreview view;
  T_MaskTemplate mask = Mask(16, 1, 0, 0x1F, 40, "FF");
  ASSERT_TRUE(view.PreViewMaskOpration("00112233", 1, &mask, 5));
  const std::string rule(52, '-');
  EXPECT_EQ(view.MemoLines(), (Strings{"Base Value: 0x00112233", rule, "[0] Offset:      \t16",
                                       "[0] Mode:        \t1", "[0] Step:        \t0",
                                       "[0] Bound Value: \t0x1F", "[0] Loop:        \t0x0",
                                       "[0] MaxBitBound: \t40", "[0] Mask Value:  \t0xFF", rule}));
  EXPECT_EQ(mask.MaxBitBound, 32);  // limited in the caller's table too
  EXPECT_EQ(view.FrameCountText(), "Frame Count: 5");
  EXPECT_EQ(view.Values().size(), 6u);
  EXPECT_EQ(view.Values()[0], "Masked Packet");
}

TEST(MaskPreview, OffsetBeyondTheBaseValue) {
  testsupport::ScriptedBoxes boxes;
  MaskPreview view;
  // Eight hex digits are 32 bits, so 36 lies past the end, while the OffsetAtTheEnd case shows
  // that exactly 32 is accepted.
  T_MaskTemplate mask = Mask(36, 0, 0, 0, 8, "FF");
  EXPECT_FALSE(view.PreViewMaskOpration("00112233", 1, &mask, 5));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Offset over Base Value length.");
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::OkCancel);
}

TEST(MaskPreview, FrameCounts) {
  MaskPreview view;
  EXPECT_EQ(view.FrameCountText(), "Frame Count: 128");
  T_MaskTemplate mask = Mask(8, 0, 0, 0, 8, "FF");
  ASSERT_TRUE(view.PreViewMaskOpration("AB", 1, &mask, 0));
  EXPECT_EQ(view.FrameCount(), 65535u);
  ASSERT_TRUE(view.PreViewMaskOpration("AB", 1, &mask, 100000));
  EXPECT_EQ(view.FrameCount(), 65535u);
  EXPECT_EQ(view.Values()[65535], "AB");
}

TEST(MaskPreview, MaskCountAboveSixUsesSix) {
  MaskPreview view;
  std::vector<T_MaskTemplate> masks(9, Mask(8, 0, 0, 0, 8, "FF"));
  ASSERT_TRUE(view.PreViewMaskOpration("AB", 9, masks.data(), 2));
  // Two opening lines, then eight for a mask: seven fields and a rule. Six masks give 50 lines;
  // nine would give 74.
  EXPECT_EQ(view.MemoLines().size(), 2u + 6u * 8u);
}

TEST(MaskPreview, RefusedInputChangesNothing) {
  testsupport::ScriptedBoxes boxes;
  MaskPreview view;
  T_MaskTemplate mask = Mask(8, 1, 1, 4, 8, "FF");
  ASSERT_TRUE(view.PreViewMaskOpration("AB", 1, &mask, 3));
  const Strings memo = view.MemoLines(), values = view.Values();
  T_MaskTemplate long_mask = Mask(8, 0, 0, 0, 8, "123456789");
  // These three are turned away without a box: an empty base value, 129 digits and a nine-digit
  // mask value. The two inputs with non-hex letters further down open one box each.
  EXPECT_FALSE(view.PreViewMaskOpration("", 1, &mask, 9));
  EXPECT_FALSE(view.PreViewMaskOpration(std::string(129, 'A'), 1, &mask, 9));
  EXPECT_FALSE(view.PreViewMaskOpration("AB", 1, &long_mask, 9));
  EXPECT_TRUE(boxes.shown().empty());
  T_MaskTemplate bad_mask = Mask(8, 0, 0, 0, 8, "FG");
  EXPECT_FALSE(view.PreViewMaskOpration("AB", 1, &bad_mask, 9));
  EXPECT_FALSE(view.PreViewMaskOpration("XYZ", 1, &mask, 9));
  EXPECT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(view.MemoLines(), memo);
  EXPECT_EQ(view.Values(), values);
  EXPECT_EQ(view.FrameCount(), 3u);
  // Mask count 0: nothing listed.
  EXPECT_FALSE(view.PreViewMaskOpration("AB", 0, &mask, 3));
  EXPECT_EQ(view.MemoLines(), memo);
}

TEST(MaskPreview, RandomMaskRepeatsWithTheSameSeed) {
  auto run = [](uint32_t seed) {
    MaskPreview view;
    view.clock_seconds = [seed] { return seed; };
    T_MaskTemplate mask = Mask(8, 3, 0, 0, 8, "FF");
    EXPECT_TRUE(view.PreViewMaskOpration("00", 1, &mask, 50));
    return view.Values();
  };
  const Strings a = run(7);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
  // Differing neighbours show that the generator moves on from row to row and is not seeded afresh
  // for each.
  EXPECT_NE(a[1], a[2]);
}

TEST(Bits512, ShiftsOfFiveHundredTwelveOrMoreGiveZero) {
  const txgen::Bits512 all = ~txgen::Bits512();
  // C++ leaves a shift of a built-in integer by its full width or more undefined, so Bits512 has
  // to handle such counts itself.
  EXPECT_EQ(all << 512, txgen::Bits512());
  EXPECT_EQ(all >> 600, txgen::Bits512());
  EXPECT_EQ((all >> 511).Word(0), 1u);
  EXPECT_EQ(txgen::BitsToHex(txgen::HexToBits("0x123456789ABCDEF01"), 17), "123456789ABCDEF01");
  EXPECT_EQ(txgen::BitsToHex(txgen::HexToBits(std::string(128, 'F')) << 4, 128),
            std::string(127, 'F') + "0");
}

}  // namespace
