/*
 * Compares the tables of a decoded model with its tree of lines and returns a message for each
 * mismatch. ModelInvariantFaults runs four checks that only read the model and append to one
 * shared list, so a single broken model can give several messages. The range and field checks turn
 * a table position into a line by walking the tree, since a field's index in the table is also its
 * position among the layer's children. The last check bounds the number of lines by the size of
 * the frame.
 */
#include "tests/decode/model_invariants.h"

#include <algorithm>

#include "decode/core/decoder.h"

namespace decodetest {

namespace {

using decode::ByteRange;
using decode::DecodeModel;
using decode::kNoNode;
using decode::NodeId;

// Position 0 is the first child. A parent that is no node and a list of children that is too short
// both give kNoNode, so callers can pass on a failed lookup without testing it first.
NodeId ChildAt(const DecodeModel& model, NodeId parent, int32_t position) {
  if (!model.IsNode(parent)) return kNoNode;
  NodeId child = model.FirstChild(parent);
  for (int32_t i = 0; i < position && child != kNoNode; ++i) child = model.NextSibling(child);
  return child;
}

// A negative field or sub is left out: the text is "(5)" for a layer and "(1,0,2)" for a sub line.
std::string Where(int32_t layer, int32_t field = -1, int32_t sub = -1) {
  std::string where = "(" + std::to_string(layer);
  if (field >= 0) where += "," + std::to_string(field);
  if (sub >= 0) where += "," + std::to_string(sub);
  return where + ")";
}

void CheckRangesHaveNodes(const DecodeModel& model, std::vector<std::string>& faults) {
  for (const DecodeModel::RangePosition& at : model.RecordedRanges()) {
    NodeId node = model.TopLevel(at.layer);
    // A negative field marks a layer's own range and a negative sub a field's, so the walk goes
    // down only as far as the position is given.
    if (at.field >= 0) node = ChildAt(model, node, at.field);
    if (at.sub >= 0) node = ChildAt(model, node, at.sub);
    if (node == kNoNode) {
      faults.push_back("range " + Where(at.layer, at.field, at.sub) + " has no line");
    }
  }
}

void CheckLayerNodes(const DecodeModel& model, std::vector<std::string>& faults) {
  for (int32_t slot = 0; slot < DecodeModel::kNodeSlots; ++slot) {
    const NodeId node = model.LayerNode(slot);
    // An empty slot is allowed; a slot that is set must hold the title of its own layer.
    if (node == kNoNode) continue;
    if (slot > decode::kLastLayer) {
      faults.push_back("LayerNodes[" + std::to_string(slot) + "] is set past the last layer");
    } else if (node != model.TopLevel(slot)) {
      faults.push_back("LayerNodes[" + std::to_string(slot) + "] is not top-level node " +
                       std::to_string(slot));
    }
  }
  if (model.TopLevelCount() > decode::kLastLayer + 2) {
    faults.push_back(std::to_string(model.TopLevelCount()) + " top-level lines: a layer past " +
                     std::to_string(decode::kLastLayer));
  }
}

// Walks the ranges by layer, then field, and expects the nth recorded one in slot n-1. With two
// ranged fields in layer 1, the first of layer 2 belongs in slot 2. The walk stops at the count or
// at the end of the slots, whichever comes first.
void CheckFieldWalk(const DecodeModel& model, std::vector<std::string>& faults) {
  const int32_t last = std::min(model.Count(), DecodeModel::kFieldSlots);
  int32_t numbered = 0;
  for (int32_t layer = 1; layer < DecodeModel::kLayers && numbered < last; ++layer) {
    for (int32_t field = 0; field < DecodeModel::kFieldsPerLayer && numbered < last; ++field) {
      // An end of 0 means no range was recorded. Such a line takes no number but keeps its child
      // position.
      if (model.FieldRange(layer, field).end == 0) continue;
      ++numbered;
      const NodeId line = ChildAt(model, model.TopLevel(layer), field);
      if (model.FieldNode(numbered - 1) != line) {
        faults.push_back("ranged field " + std::to_string(numbered) + " " + Where(layer, field) +
                         " is not FieldNodes[" + std::to_string(numbered - 1) + "]");
      }
    }
  }
}

void CheckLineBudget(const DecodeModel& model, std::vector<std::string>& faults) {
  const auto frameBytes = static_cast<int64_t>(model.FrameBytes().size());
  // A frame of 60 bytes adds 480 lines to the fixed share of the layers.
  const int64_t budget = DecodeModel::kLayers * kLinesPerLayer + kLinesPerFrameByte * frameBytes;
  if (model.NodeCount() > budget) {
    faults.push_back(std::to_string(model.NodeCount()) + " lines for a frame of " +
                     std::to_string(frameBytes) + " bytes");
  }
}

}  // namespace

std::vector<std::string> ModelInvariantFaults(const DecodeModel& model) {
  std::vector<std::string> faults;
  CheckRangesHaveNodes(model, faults);
  CheckLayerNodes(model, faults);
  CheckFieldWalk(model, faults);
  CheckLineBudget(model, faults);
  return faults;
}

}  // namespace decodetest
