// The checker the fuzzer relies on must see each kind of broken model.
#include "tests/decode/model_invariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace decode;

// Each case damages a small valid model in one way. The checker must find nothing before the
// damage, otherwise a fault already there would let the case pass for the wrong reason.
TEST(ModelInvariants, EachBrokenRuleIsReported) {
  struct Case {
    const char* rule;
    std::function<void(DecodeModel&)> breakIt;
  };
  const Case cases[] = {
      {"layer range without a layer",
       [](DecodeModel& m) {
         m.SetLayerRange(5, {0, 1});
       }},
      {"field range without a line",
       [](DecodeModel& m) {
         // The title has two children, at positions 0 and 1, so position 3 has no line.
         m.SetFieldRange(1, 3, {0, 1});
       }},
      {"sub range without a line",
       [](DecodeModel& m) {
         // The first field has a single child, so sub position 1 is missing.
         m.SetSubRange(1, 0, 1, {0, 1});
       }},
      {"title in another slot", [](DecodeModel& m) { m.SetLayerNode(0, m.TopLevel(1)); }},
      {"slot out of walk order", [](DecodeModel& m) { m.SetFieldNode(0, m.FieldNode(1)); }},
      {"too many top-level lines",
       [](DecodeModel& m) {
         for (int i = 0; i < 20; ++i) m.AddTopLevel("x");
       }},
      {"endless lines",
       [](DecodeModel& m) {
         // The model has no frame bytes, so only the budget's share per layer counts, and 6,000
         // lines exceed it while ranges and slots stay right.
         for (int i = 0; i < 6'000; ++i) m.AddChild(m.TopLevel(1), "x");
       }},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps one case's damage out of the next.
    DecodeModel model;
    model.AddTopLevel("FRAME");
    const NodeId title = model.AddTopLevel("T");
    model.SetLayerNode(1, title);
    const NodeId a = model.AddChild(title, "a");
    const NodeId b = model.AddChild(title, "b");
    model.AddChild(a, "a0");
    model.SetFieldRange(1, 0, {0, 1});
    model.SetFieldRange(1, 1, {1, 2});
    model.SetSubRange(1, 0, 0, {0, 1});
    model.SetFieldNode(0, a);
    model.SetFieldNode(1, b);
    model.SetCount(2);
    ASSERT_TRUE(decodetest::ModelInvariantFaults(model).empty());
    c.breakIt(model);
    EXPECT_FALSE(decodetest::ModelInvariantFaults(model).empty()) << c.rule;
  }
}

}  // namespace
