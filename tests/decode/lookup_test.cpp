// The view's two lookups on a model built by hand, line by line, the way decoders build it.
#include "decode/core/decode_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "decode/core/layer_builder.h"
#include "tests/decode/model_invariants.h"

namespace {

using namespace decode;

// FRAME, a link layer of two fields, and a layer 2 whose first two lines share byte 14 (bit
// fields), then an unranged line over bytes 16-17 and a ranged line 18-20.
class HandBuiltModel : public ::testing::Test {
 protected:
  // The order matters: the second layer takes its first field number from the first builder, so
  // the link layer's fields have to be added before the second call is made.
  void SetUp() override {
    // The byte values play no part, since each range below is given by hand. The 24 bytes reach
    // past the end of layer 2 at 22.
    bytes_.assign(24, 0xEE);
    model_.AddTopLevel("FRAME");
    const DecodeCall link{frame_, model_, state_, 0, 1, 0, 0};
    LayerBuilder one(link, "ETHERNET");
    dst_ = one.AddField("Destination", {0, 6});
    src_ = one.AddField("Source", {6, 12});
    one.SetLayerStart(0);
    // The link layer ends at 12 and the next one starts at 14, which leaves bytes 12 and 13 in no
    // layer.
    one.SetLayerEnd(12);
    one.WriteCount();
    // NextField carries the numbering on: the link fields hold slots 0 and 1, so "high bits" gets
    // slot 2, "low bits" 3 and "tail" 4.
    const DecodeCall next{frame_, model_, state_, 14, 2, one.NextField(), 0};
    LayerBuilder two(next, "TWO");
    two.SetLayerStart(14);
    two.SetLayerEnd(22);
    high_ = two.AddField("high bits", {14, 15});
    low_ = two.AddField("low bits", {14, 15});
    sub_ = two.AddSubField(low_, "bit 0", {14, 15});
    // A line without a range takes no field slot but still counts as a child of the layer, so the
    // tail's range has to be recorded at child position 3, not 2.
    unranged_ = two.AddLine("no range");
    tail_ = two.AddField("tail", {18, 20});
    two.WriteCount();
  }

  std::vector<uint8_t> bytes_;
  // Members are initialized in declaration order, so bytes_ has to stand before the reader built
  // from it.
  FrameReader frame_{bytes_};
  DecodeModel model_;
  DecodeState state_;
  NodeId dst_ = kNoNode, src_ = kNoNode, high_ = kNoNode, low_ = kNoNode, sub_ = kNoNode,
         unranged_ = kNoNode, tail_ = kNoNode;
};

TEST_F(HandBuiltModel, KeepsTheInvariants) {
  EXPECT_TRUE(decodetest::ModelInvariantFaults(model_).empty());
  // Two link fields and three ranged fields of layer 2. The bit line below "low bits" and the
  // unranged line are not counted.
  EXPECT_EQ(model_.Count(), 5);
  EXPECT_EQ(model_.FieldNode(4), tail_);
}

TEST_F(HandBuiltModel, LinesGiveTheirRanges) {
  EXPECT_EQ(RangeOfLine(model_, model_.TopLevel(0)), ByteRange{});
  // FRAME has no child here, so this asks for the range of no node and must get the empty range.
  EXPECT_EQ(RangeOfLine(model_, model_.FirstChild(model_.TopLevel(0))), ByteRange{});
  EXPECT_EQ(RangeOfLine(model_, model_.TopLevel(1)), (ByteRange{0, 12}));
  EXPECT_EQ(RangeOfLine(model_, src_), (ByteRange{6, 12}));
  EXPECT_EQ(RangeOfLine(model_, low_), (ByteRange{14, 15}));
  EXPECT_EQ(RangeOfLine(model_, sub_), (ByteRange{14, 15}));
  EXPECT_EQ(RangeOfLine(model_, unranged_), ByteRange{});
  EXPECT_EQ(RangeOfLine(model_, kNoNode), ByteRange{});
}

// Ends are exclusive throughout: byte 11 is still Source but 12 is nothing, and byte 20 is past
// the tail's [18,20) yet inside the layer, which ends at 22. A byte inside a layer but in no field
// gives the layer title.
TEST_F(HandBuiltModel, BytesSelectLines) {
  struct Case {
    uint64_t offset;
    NodeId line;
  };
  const std::vector<Case> cases = {
      {0, dst_},
      {11, src_},
      {14, high_},               // a shared byte selects the first field holding it
      {16, model_.TopLevel(2)},  // an unranged line's bytes select the layer title
      {19, tail_},
      {20, model_.TopLevel(2)},
      {12, kNoNode},  // between the layers
      {22, kNoNode},
      {1'000'000, kNoNode},
  };
  for (const Case& c : cases) EXPECT_EQ(LineOfByte(model_, c.offset), c.line) << c.offset;
}

TEST_F(HandBuiltModel, TheWalkEndsAtTheCountAndFallsBackToTheLayer) {
  // A count of 3 leaves slots 0 to 2, that is Destination, Source and "high bits". Byte 19 lies in
  // the tail, the fifth ranged field, so only its layer title can be found.
  model_.SetCount(3);  // the layer-2 lines after the first one are past the count
  EXPECT_EQ(LineOfByte(model_, 14), high_);
  EXPECT_EQ(LineOfByte(model_, 19), model_.TopLevel(2));
  model_.SetCount(0);
  EXPECT_EQ(LineOfByte(model_, 0), model_.TopLevel(1));
}

TEST_F(HandBuiltModel, AMatchOnAnEmptySlotSelectsNothing) {
  // Slot 2 belongs to "high bits", whose range is still recorded. The first range that holds byte
  // 14 decides: the lookup goes on neither to "low bits" nor to the layer title.
  model_.SetFieldNode(2, kNoNode);
  EXPECT_EQ(LineOfByte(model_, 14), kNoNode);
}

// Each setter is called with one index just outside its range and the others valid. The loops then
// read the whole table, so a write that landed on a neighbouring entry would show as well.
TEST(DecodeModelLimits, WritesOutsideTheTableChangeNothing) {
  DecodeModel model;
  model.SetLayerRange(20, {1, 2});
  model.SetLayerRange(-1, {1, 2});
  model.SetFieldRange(0, 100, {1, 2});
  model.SetFieldRange(20, 0, {1, 2});
  model.SetSubRange(0, 0, 20, {1, 2});
  model.SetSubRange(0, 100, 0, {1, 2});
  model.SetFieldNode(40, 7);
  model.SetFieldNode(-1, 7);
  model.SetLayerNode(20, 7);
  for (int32_t layer = 0; layer < DecodeModel::kLayers; ++layer) {
    EXPECT_EQ(model.LayerRange(layer), ByteRange{});
    for (int32_t field = 0; field < DecodeModel::kFieldsPerLayer; ++field) {
      // ASSERT ends the test at the first wrong entry, where EXPECT could report thousands.
      ASSERT_EQ(model.FieldRange(layer, field), ByteRange{});
      for (int32_t sub = 0; sub < DecodeModel::kSubsPerField; ++sub) {
        ASSERT_EQ(model.SubRange(layer, field, sub), ByteRange{});
      }
    }
  }
  for (int32_t slot = 0; slot < DecodeModel::kNodeSlots; ++slot) {
    EXPECT_EQ(model.LayerNode(slot), kNoNode);
    EXPECT_EQ(model.FieldNode(slot), kNoNode);
  }
  EXPECT_EQ(model.FieldRange(19, 99), ByteRange{});
  model.SetFieldRange(19, 99, {5, 6});  // the last entry of the field region
  model.SetSubRange(19, 99, 19, {7, 8});
  EXPECT_EQ(model.FieldRange(19, 99), (ByteRange{5, 6}));
  EXPECT_EQ(model.SubRange(19, 99, 19), (ByteRange{7, 8}));
  EXPECT_EQ(model.SubRange(19, 99, 18), ByteRange{});
}

// Each kind of storage gets a value first, at scattered positions up to field slot 39, so a Clear
// that skipped one table or only its used front would be caught.
TEST(DecodeModelLimits, ClearLeavesNothingOfTheDecodeBefore) {
  DecodeModel model;
  const NodeId title = model.AddTopLevel("T");
  model.SetLayerRange(3, {1, 9});
  model.SetFieldRange(4, 5, {2, 3});
  model.SetSubRange(6, 7, 8, {4, 5});
  model.SetLayerNode(3, title);
  model.SetFieldNode(39, title);
  model.SetCount(77);
  model.FrameBytes().assign(10, 1);
  model.Clear();
  EXPECT_EQ(model.NodeCount(), 0);
  EXPECT_EQ(model.TopLevelCount(), 0);
  EXPECT_EQ(model.LayerRange(3), ByteRange{});
  EXPECT_EQ(model.FieldRange(4, 5), ByteRange{});
  EXPECT_EQ(model.SubRange(6, 7, 8), ByteRange{});
  EXPECT_EQ(model.LayerNode(3), kNoNode);
  EXPECT_EQ(model.FieldNode(39), kNoNode);
  EXPECT_EQ(model.Count(), 0);
  EXPECT_TRUE(model.FrameBytes().empty());
}

}  // namespace
