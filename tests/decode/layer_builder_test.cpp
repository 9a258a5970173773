/*
 * Exercises LayerBuilder, which turns a decoder's fields into lines, byte ranges and selectable
 * slots of a DecodeModel. A fixture supplies a 26-byte frame, a model and a decode state, and each
 * test opens layers through a DecodeCall that says where the layer starts, its number and its
 * first slot. The results are read back from the model rather than from dump text. The later tests
 * chain small decoders through HandOn to show how the layer number, next slot and count travel
 * from one layer to the next.
 */
#include "decode/core/layer_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "decode/core/decode_lookup.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace {

using namespace decode;

// Stands in for a name table; a FieldSpec calls it with the field's value and appends the result
// to the line.
std::string Opcode(uint64_t value) { return value == 1 ? "Request" : "Not defined"; }

class Builder : public ::testing::Test {
 protected:
  DecodeCall CallAt(uint64_t offset, int32_t layer, int32_t firstField) {
    return DecodeCall{frame_, model_, state_, offset, layer, firstField, 0};
  }
  // Collects direct children only, so sub-lines such as flag bits do not appear among a title's
  // lines and need a call on their own parent.
  std::vector<std::string> LinesOf(NodeId parent) const {
    std::vector<std::string> lines;
    for (NodeId n = model_.FirstChild(parent); n != kNoNode; n = model_.NextSibling(n)) {
      lines.emplace_back(model_.Text(n));
    }
    return lines;
  }

  // The specs below address these bytes by offset: the IPv4 address at 4, the MAC at 8, FF FF FF
  // FE at 14, 01 to 05 at 18, the flag word 0x20B9 at 23 and the opcode at 25.
  std::vector<uint8_t> bytes_ = {0x45, 0xB8, 0x00, 0x1C, 0xC0, 0xA8, 0x00, 0x01, 0x00,
                                 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0xFF, 0xFF, 0xFF, 0xFE,
                                 0x01, 0x02, 0x03, 0x04, 0x05, 0x20, 0xB9, 0x01};
  // Must stay declared after bytes_, since members are initialized in declaration order and the
  // reader is built from that vector.
  FrameReader frame_{bytes_};
  DecodeModel model_;
  DecodeState state_;
};

TEST_F(Builder, FieldSpecFormsMakeTheLines) {
  // Some entries read the same bytes in different forms: offset 14 gives 4294967294 unsigned and
  // -2 signed. A "0x" in a label is plain text, so "Dec0x" prints 0x28 for decimal 28. Frag masks
  // 0x20B9 to 185 and scales it by 8 to 1480. Bit patterns show the field's place in its word:
  // with three places, shift 15 gives "0.." and shift 13 gives "..1".
  static constexpr FieldSpec kSpecs[] = {
      {.label = "Version : 0x", .offset = 0, .shift = 4, .mask = 0xF},
      {.label = "Length  : 0x", .offset = 0, .mask = 0xF, .scale = 4},
      {.label = "Total   : 0x", .offset = 2, .width = 2, .closing = Closing::kTight},
      {.label = "Op      : 0x", .offset = 25, .digits = 4, .name = Opcode},
      {.label = "Op      : 0x", .offset = 24, .closing = Closing::kBare, .name = Opcode},
      {.label = "Source  : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4},
      {.label = "Mac     : ", .offset = 8, .width = 6, .form = ValueForm::kMac},
      {.label = "Word    : 0x", .offset = 14, .width = 4},
      {.label = "Signed  : ",
       .offset = 14,
       .width = 4,
       .form = ValueForm::kDecimal,
       .signedDecimal = true},
      {.label = "Big     : 0x", .offset = 18, .width = 5},
      {.label = "Dec0x   : 0x", .offset = 2, .width = 2, .form = ValueForm::kDecimal},
      {.label = "Cookie  : 0x", .offset = 18, .width = 3, .form = ValueForm::kHexBytes},
      {.label = "Frag    : 0x", .offset = 23, .width = 2, .mask = 0x1FFF, .scale = 8},
      {.label = "FLAGS", .offset = 23, .width = 2, .form = ValueForm::kText},
      {.label = " = Reserved",
       .offset = 23,
       .width = 2,
       .form = ValueForm::kBitPattern,
       .shift = 15,
       .mask = 1,
       .sub = true,
       .places = 3},
      {.label = " = More",
       .offset = 23,
       .width = 2,
       .form = ValueForm::kBitPattern,
       .shift = 13,
       .mask = 1,
       .sub = true,
       .places = 3},
      {.label = " = Precedence",
       .offset = 1,
       .form = ValueForm::kBitPattern,
       .shift = 5,
       .mask = 7,
       .closing = Closing::kSpaced,
       .sub = true},
      {.label = "Data", .offset = 20, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
  };
  LayerBuilder layer(CallAt(0, 2, 3), "T");
  layer.AddFields(kSpecs);
  const std::vector<std::string> expected = {"Version : 0x04 ( 4 ) ",
                                             "Length  : 0x14 ( 20 ) ",
                                             "Total   : 0x001C ( 28 )",
                                             "Op      : 0x0001 ( 1 ) Request",
                                             "Op      : 0xB9 ( 185)Not defined",
                                             "Source  : 192.168.0.1",
                                             "Mac     : 00:1A:2B:3C:4D:5E",
                                             "Word    : 0xFFFFFFFE ( 4294967294 ) ",
                                             "Signed  : -2",
                                             "Big     : 0x0102030405 ( 4328719365 ) ",
                                             "Dec0x   : 0x28",
                                             "Cookie  : 0x010203",
                                             "Frag    : 0x05C8 ( 1480 ) ",
                                             "FLAGS",
                                             "Data"};
  EXPECT_EQ(LinesOf(layer.Title()), expected);
  // FLAGS is the fourteenth line, position 13, and the layer's slots begin at 3. The three sub
  // entries hang under it because it was the last field added, even the Precedence one, which
  // reads byte 1.
  const NodeId flags = model_.FieldNode(3 + 13);
  EXPECT_EQ(LinesOf(flags), (std::vector<std::string>{"0.. = Reserved", "..1 = More",
                                                      "101. .... = Precedence ) "}));
  // Ranges are looked up by layer and position within the layer, whereas FieldNode takes the slot
  // number that runs across layers.
  EXPECT_EQ(model_.SubRange(2, 13, 1), (ByteRange{23, 25}));
  EXPECT_EQ(model_.FieldRange(2, 14), (ByteRange{20, 26}));
  // Fifteen fields took slots; the three sub-lines took none.
  EXPECT_EQ(layer.NextField(), 3 + 15);
  EXPECT_EQ(model_.Count(), 0);  // nothing writes the count but WriteCount
}

TEST_F(Builder, MalformedLineGoesUnderOrBesideTheTitle) {
  model_.AddTopLevel("FRAME");
  // The layer starts at byte 20 of 26, so 6 bytes remain.
  LayerBuilder under(CallAt(20, 1, 0), "UNDER");
  EXPECT_TRUE(under.RequireSize(6, "bad", Malformed::kUnderTitle));  // exactly fits
  EXPECT_FALSE(under.RequireSize(7, "bad", Malformed::kUnderTitle));
  EXPECT_EQ(LinesOf(under.Title()), std::vector<std::string>{"bad"});
  LayerBuilder beside(CallAt(20, 2, 0), "BESIDE");
  EXPECT_FALSE(beside.RequireSize(7, "bad beside", Malformed::kBesideTitle));
  // FRAME, UNDER, BESIDE and the malformed line, which is itself top-level in the second form.
  // Layer 2 must still point to the BESIDE title and not to that extra line.
  EXPECT_EQ(model_.TopLevelCount(), 4);
  EXPECT_EQ(model_.Text(model_.TopLevel(3)), "bad beside");
  EXPECT_EQ(model_.LayerNode(2), model_.TopLevel(2));
  EXPECT_TRUE(decodetest::ModelInvariantFaults(model_).empty());
}

TEST_F(Builder, OnlyRangedLinesTakeSlots) {
  LayerBuilder layer(CallAt(0, 1, 5), "T");
  const NodeId a = layer.AddField("a", {0, 1});
  layer.AddLine("unranged");
  // An end of 0 marks the range as absent, so this line is shown but takes no slot.
  layer.AddField("end zero", {3, 0});
  const NodeId b = layer.AddField("b", {1, 2});
  EXPECT_EQ(model_.FieldNode(5), a);
  EXPECT_EQ(model_.FieldNode(6), b);
  // Position 3 counts all four lines, while b holds slot 6, the second one. The two numberings
  // part as soon as a line without a range appears.
  EXPECT_EQ(model_.FieldRange(1, 3), (ByteRange{1, 2}));
  EXPECT_EQ(layer.NextField(), 7);
  layer.WriteCount();
  EXPECT_EQ(model_.Count(), 7);
  layer.WriteCount(4);  // a decoder may write it lower
  EXPECT_EQ(model_.Count(), 4);
}

TEST_F(Builder, LinesPastTheTableAreShownWithoutRange) {
  model_.AddTopLevel("FRAME");
  LayerBuilder layer(CallAt(0, 1, 0), "T");
  for (int i = 0; i < 105; ++i) layer.AddField("line", {0, 1});
  EXPECT_EQ(model_.ChildCount(layer.Title()), 105);
  EXPECT_EQ(layer.RangedFields(), 100);
  // This is the last of the 40 slots; fields after it get lines but cannot be reached through
  // FieldNode.
  const NodeId last = model_.FieldNode(39);
  EXPECT_EQ(model_.Position(last), 39);
  for (int s = 0; s < 22; ++s) layer.AddSubField(last, "sub", {0, 1});
  EXPECT_EQ(model_.ChildCount(last), 22);
  EXPECT_EQ(model_.SubRange(1, 39, 19), (ByteRange{0, 1}));
  layer.WriteCount();
  EXPECT_EQ(model_.Count(), 100);  // kept as written, above the 40 slots
  EXPECT_TRUE(decodetest::ModelInvariantFaults(model_).empty());
}

TEST_F(Builder, ASlotPast39SelectsNothing) {
  bytes_.assign(50, 0);
  // CallAt would pass frame_, which was set up for the 26 bytes, so the test builds its own reader
  // and call over the 50.
  const FrameReader frame(bytes_);
  model_.AddTopLevel("FRAME");
  LayerBuilder layer(DecodeCall{frame, model_, state_, 0, 1, 0, 0}, "T");
  for (uint64_t i = 0; i < 41; ++i) layer.AddField("f", {i, i + 1});
  // The layer range has to cover the bytes past the fields; it is what lets byte 45, which lies in
  // no field, select the title.
  layer.SetLayerStart(0);
  layer.SetLayerEnd(50);
  layer.WriteCount();
  EXPECT_EQ(model_.Count(), 41);
  EXPECT_EQ(LineOfByte(model_, 39), model_.FieldNode(39));
  EXPECT_EQ(LineOfByte(model_, 40), kNoNode);  // the 41st field has no slot
  EXPECT_EQ(LineOfByte(model_, 45), layer.Title());
}

TEST_F(Builder, ClampedRangesStayInsideTheFrame) {
  LayerBuilder layer(CallAt(20, 1, 0), "T");
  EXPECT_EQ(layer.Clamped(20, 40), (ByteRange{20, 26}));
  // A range that starts past the end collapses to an empty one at 26 rather than turning
  // backwards.
  EXPECT_EQ(layer.Clamped(30, 40), (ByteRange{26, 26}));
  static constexpr FieldSpec kClamped[] = {
      {.label = "x", .offset = 4, .width = 4, .form = ValueForm::kText, .clamp = true},
      {.label = "y", .offset = 4, .width = 4, .form = ValueForm::kText}};
  layer.AddFields(kClamped);
  // Spec offsets count from the layer's start, so 20 + 4 gives 24. The four-byte width would reach
  // 28, and clamping cuts it to 26.
  EXPECT_EQ(model_.FieldRange(1, 0), (ByteRange{24, 26}));
  EXPECT_EQ(model_.FieldRange(1, 1), (ByteRange{24, 28}));  // unclamped: kept as written
}

void CountingDecoder(const DecodeCall& call) {
  LayerBuilder layer(call, "L" + std::to_string(call.layer));
  layer.AddField("f", {call.offset, call.offset + 1});
  // The count has to be written before the hand-on. HandOn runs the deeper layers before it
  // returns, so writing afterwards would let the outermost layer replace the final count with its
  // own lower one.
  layer.WriteCount();
  // Hands on to itself with no stop condition of its own; the limit inside HandOn is what ends the
  // recursion.
  layer.HandOn(CountingDecoder, call.offset + 1);
}

TEST_F(Builder, HandOnStopsAfterTheLastLayer) {
  model_.AddTopLevel("FRAME");
  CallDecoder(CountingDecoder, CallAt(0, 0, 0), 0, 1, 0);
  // FRAME plus layers 1 to 19. Each layer adds one field, so the count ends at 19 and the last
  // field sits in slot 18.
  EXPECT_EQ(model_.TopLevelCount(), 20);
  EXPECT_EQ(model_.Text(model_.TopLevel(19)), "L19");
  EXPECT_EQ(model_.Count(), 19);
  EXPECT_EQ(model_.FieldNode(18), model_.FirstChild(model_.TopLevel(19)));
  EXPECT_TRUE(decodetest::ModelInvariantFaults(model_).empty());
}

void ShortHeaderDecoder(const DecodeCall& call) {
  LayerBuilder layer(call, "SHORT");
  // Asks for more than the 26-byte frame can hold, so the test fails at every offset and the lines
  // below must leave no trace in the model.
  if (!layer.RequireSize(100, "[ Malformed SHORT packet ]", Malformed::kUnderTitle)) return;
  layer.AddField("never", {call.offset, call.offset + 1});
  layer.WriteCount();
  layer.HandOn(CountingDecoder, call.offset + 1);
}

void HeaderThenShortDecoder(const DecodeCall& call) {
  LayerBuilder layer(call, "HEADER");
  layer.AddField("a", {call.offset, call.offset + 2});
  layer.AddField("b", {call.offset + 2, call.offset + 4});
  layer.WriteCount();
  layer.HandOn(ShortHeaderDecoder, call.offset + 4);
}

TEST_F(Builder, AMalformedLayerEndsTheDecodeAndKeepsTheCount) {
  model_.AddTopLevel("FRAME");
  CallDecoder(HeaderThenShortDecoder, CallAt(0, 0, 0), 0, 1, 3);
  EXPECT_EQ(model_.TopLevelCount(), 3);
  // The first slot is 3 and HEADER adds two fields, so it writes 5. The malformed layer returns
  // before its own WriteCount, and that value stands.
  EXPECT_EQ(model_.Count(), 5);
  EXPECT_EQ(model_.Text(model_.FirstChild(model_.TopLevel(2))), "[ Malformed SHORT packet ]");
  // The layer returned without setting a start or an end, so its range keeps the default value.
  EXPECT_EQ(model_.LayerRange(2), ByteRange{});
}

}  // namespace
