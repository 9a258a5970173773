/*
 * Holds one decoded frame: its bytes, the tree of text lines and the byte ranges that go with
 * them. Line texts lie end to end in one string, and a text appended there becomes a line once a
 * node records its start and length. Nodes refer to each other by index. Ranges sit in one flat
 * table with separate start and end blocks for layers, fields and sub-fields, where an end of 0
 * means no range.
 */
#include "decode/core/decode_model.h"

#include <algorithm>
#include <utility>

namespace decode {

namespace {

// With 100 fields a layer, field 3 of layer 2 is entry 203. A field number past the limit would
// land in the next layer's entries, so callers test HasField first.
uint32_t FieldIndex(int32_t layer, int32_t field) {
  return static_cast<uint32_t>(DecodeModel::kFieldsPerLayer * layer + field);
}

uint32_t SubIndex(int32_t layer, int32_t field, int32_t sub) {
  return static_cast<uint32_t>(DecodeModel::kFieldsPerLayer * DecodeModel::kSubsPerField * layer +
                               DecodeModel::kSubsPerField * field + sub);
}

}  // namespace

DecodeModel::DecodeModel() : table_(kTableEntries, 0) {
  // Node ids start at 0, so an empty slot needs kNoNode; a zero would name the first line.
  layerNodes_.fill(kNoNode);
  fieldNodes_.fill(kNoNode);
}

void DecodeModel::Clear() {
  // Only the entries listed as written are zeroed, which spares a sweep of the whole table. This
  // has to come before the list itself is cleared.
  for (uint32_t index : written_) table_[index] = 0;
  written_.clear();
  nodes_.clear();
  texts_.clear();
  newTextStart_ = 0;
  topLevel_.clear();
  frame_.clear();
  layerNodes_.fill(kNoNode);
  fieldNodes_.fill(kNoNode);
  count_ = 0;
}

NodeId DecodeModel::AddTopLevel(std::string_view text) {
  NewText().append(text);
  return AddTopLevelOfNewText();
}

NodeId DecodeModel::AddChild(NodeId parent, std::string_view text) {
  NewText().append(text);
  return AddChildOfNewText(parent);
}

NodeId DecodeModel::AddTopLevelOfNewText() {
  const NodeId id = AddNewTextNode(kNoNode);
  topLevel_.push_back(id);
  return id;
}

NodeId DecodeModel::AddChildOfNewText(NodeId parent) {
  if (!IsNode(parent)) {
    // The text is already appended, so it is cut off again; left there, it would become the start
    // of the next line.
    texts_.resize(newTextStart_);
    return kNoNode;
  }
  const NodeId id = AddNewTextNode(parent);
  // Taken only after the new node is in, since adding it can move the vector's storage and leave
  // an earlier reference dangling.
  Node& owner = nodes_[parent];
  if (owner.lastChild == kNoNode) {
    owner.firstChild = id;
  } else {
    nodes_[owner.lastChild].nextSibling = id;
  }
  owner.lastChild = id;
  // Raised after the node is made, because AddNewTextNode uses the old count as the node's
  // position: the first child gets 0.
  ++owner.childCount;
  return id;
}

NodeId DecodeModel::AddNewTextNode(NodeId parent) {
  const auto id = static_cast<NodeId>(nodes_.size());
  const bool top = parent == kNoNode;
  // A top-level node joins topLevel_ only after this call, so the count here is still its own
  // position.
  nodes_.push_back({newTextStart_, texts_.size() - newTextStart_, parent, kNoNode, kNoNode, kNoNode,
                    top ? 0 : nodes_[parent].level + 1,
                    top ? TopLevelCount() : nodes_[parent].childCount, 0});
  newTextStart_ = texts_.size();
  return id;
}

NodeId DecodeModel::TopLevel(int32_t position) const {
  return position >= 0 && position < TopLevelCount() ? topLevel_[position] : kNoNode;
}

void DecodeModel::SetEntry(uint32_t index, uint64_t value) {
  // An entry is listed when it turns from zero to non-zero. One that was set back to 0 and then
  // written again is listed twice, which does Clear no harm and which RecordedRanges sorts out.
  if (table_[index] == 0 && value != 0) written_.push_back(index);
  table_[index] = value;
}

void DecodeModel::SetLayerRange(int32_t layer, ByteRange range) {
  SetLayerStart(layer, range.start);
  SetLayerEnd(layer, range.end);
}

void DecodeModel::SetLayerStart(int32_t layer, uint64_t start) {
  if (HasLayer(layer)) SetEntry(static_cast<uint32_t>(layer), start);
}

void DecodeModel::SetLayerEnd(int32_t layer, uint64_t end) {
  if (HasLayer(layer)) SetEntry(kLayerEndBase + static_cast<uint32_t>(layer), end);
}

void DecodeModel::SetFieldRange(int32_t layer, int32_t field, ByteRange range) {
  // A position outside the table is ignored, so the tree can hold lines that have no range.
  if (!HasField(layer, field)) return;
  SetEntry(kFieldStartBase + FieldIndex(layer, field), range.start);
  SetEntry(kFieldEndBase + FieldIndex(layer, field), range.end);
}

void DecodeModel::SetSubRange(int32_t layer, int32_t field, int32_t sub, ByteRange range) {
  if (!HasSub(layer, field, sub)) return;
  SetEntry(kSubStartBase + SubIndex(layer, field, sub), range.start);
  SetEntry(kSubEndBase + SubIndex(layer, field, sub), range.end);
}

ByteRange DecodeModel::LayerRange(int32_t layer) const {
  if (!HasLayer(layer)) return {};
  return {table_[static_cast<uint32_t>(layer)],
          table_[kLayerEndBase + static_cast<uint32_t>(layer)]};
}

ByteRange DecodeModel::FieldRange(int32_t layer, int32_t field) const {
  if (!HasField(layer, field)) return {};
  return {table_[kFieldStartBase + FieldIndex(layer, field)],
          table_[kFieldEndBase + FieldIndex(layer, field)]};
}

ByteRange DecodeModel::SubRange(int32_t layer, int32_t field, int32_t sub) const {
  if (!HasSub(layer, field, sub)) return {};
  return {table_[kSubStartBase + SubIndex(layer, field, sub)],
          table_[kSubEndBase + SubIndex(layer, field, sub)]};
}

// Looks at ends only, since 0 is a valid start but marks an end as unset. The result is in table
// order: layers, then fields, then sub-fields, each by rising position.
std::vector<DecodeModel::RangePosition> DecodeModel::RecordedRanges() const {
  std::vector<uint32_t> ends;
  for (uint32_t index : written_) {
    const bool isEnd = (index >= kLayerEndBase && index < kFieldStartBase) ||
                       (index >= kFieldEndBase && index < kSubStartBase) || index >= kSubEndBase;
    // A listed entry may have been set back to 0 since, so its value is tested as well.
    if (isEnd && table_[index] != 0) ends.push_back(index);
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  std::vector<RangePosition> positions;
  positions.reserve(ends.size());
  for (uint32_t index : ends) {
    if (index < kFieldStartBase) {
      positions.push_back({static_cast<int32_t>(index - kLayerEndBase)});
    } else if (index < kSubStartBase) {
      const auto at = static_cast<int32_t>(index - kFieldEndBase);
      // Reverses FieldIndex: 203 gives layer 2, field 3.
      positions.push_back({at / kFieldsPerLayer, at % kFieldsPerLayer});
    } else {
      const auto at = static_cast<int32_t>(index - kSubEndBase);
      const int32_t perLayer = kFieldsPerLayer * kSubsPerField;
      // Reverses SubIndex: what remains after the whole layers, divided by kSubsPerField, is the
      // field.
      positions.push_back({at / perLayer, at % perLayer / kSubsPerField, at % kSubsPerField});
    }
  }
  return positions;
}

void DecodeModel::SetLayerNode(int32_t layer, NodeId node) {
  if (HasLayer(layer)) layerNodes_[layer] = node;
}

NodeId DecodeModel::LayerNode(int32_t layer) const {
  return layer >= 0 && layer < kNodeSlots ? layerNodes_[layer] : kNoNode;
}

// Slots count from 0 over the ranged fields of the whole frame, not by layer.
void DecodeModel::SetFieldNode(int32_t slot, NodeId node) {
  if (slot >= 0 && slot < kFieldSlots) fieldNodes_[slot] = node;
}

NodeId DecodeModel::FieldNode(int32_t slot) const {
  return slot >= 0 && slot < kFieldSlots ? fieldNodes_[slot] : kNoNode;
}

}  // namespace decode
