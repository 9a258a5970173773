// The model keeps its node texts in one buffer from decode to decode: nothing a decode wrote
// may show in the next one, and the decode of a frame's bytes is the decode of its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/seed_frames.h"

namespace {

using namespace decode;
using decodetest::DumpOf;
using decodetest::SeedFrame;

// The texts of the model's nodes, one after the other in node order.
std::string NodeTexts(const DecodeModel& model) {
  std::string texts;
  for (NodeId node = 0; node < model.NodeCount(); ++node) texts += model.Text(node);
  return texts;
}

// Every seed after the one before it (forwards, then backwards: short after long and long
// after short) in one model, against a model of its own.
TEST(ModelTexts, ADecodeInAUsedModelDumpsAsInANewOne) {
  const std::vector<SeedFrame> seeds = decodetest::ReadSeedFrames(DECODE_SEED_FOLDER);
  ASSERT_GT(seeds.size(), 50u);
  std::vector<const SeedFrame*> order;
  for (const SeedFrame& seed : seeds) order.push_back(&seed);
  for (auto seed = seeds.rbegin(); seed != seeds.rend(); ++seed) order.push_back(&*seed);
  DecodeModel used;
  for (const SeedFrame* seed : order) {
    DecodeFrame(seed->text, used);
    DecodeModel fresh;
    DecodeFrame(seed->text, fresh);
    EXPECT_EQ(DumpOf(used, true), DumpOf(fresh, true)) << seed->name;
    EXPECT_EQ(used.Texts(), NodeTexts(used)) << seed->name;  // no text of an earlier decode
  }
}

TEST(ModelTexts, ATextWrittenForANodeNotAddedIsDropped) {
  DecodeModel model;
  const NodeId frame = model.AddTopLevel("FRAME");
  model.NewText() += "lost";
  EXPECT_EQ(model.AddChildOfNewText(kNoNode), kNoNode);
  EXPECT_EQ(model.AddChild(7, "lost too"), kNoNode);
  model.NewText() += "kept";
  const NodeId child = model.AddChildOfNewText(frame);
  EXPECT_EQ(model.Text(child), "kept");
  EXPECT_EQ(model.Texts(), "FRAMEkept");
  model.Clear();
  EXPECT_EQ(model.NodeCount(), 0);
  EXPECT_TRUE(model.Texts().empty());
}

TEST(ModelTexts, TheBytesOfAFrameDecodeAsItsText) {
  DecodeModel fromText;
  DecodeModel fromBytes;
  for (const SeedFrame& seed : decodetest::ReadSeedFrames(DECODE_SEED_FOLDER)) {
    DecodeFrame(seed.text, fromText);
    const decodetest::Bytes bytes(fromText.FrameBytes().begin(), fromText.FrameBytes().end());
    DecodeFrame(decodetest::FrameText(bytes), fromText);
    DecodeFrameBytes(bytes, fromBytes);
    EXPECT_EQ(DumpOf(fromBytes, true), DumpOf(fromText, true)) << seed.name;
  }
}

}  // namespace
