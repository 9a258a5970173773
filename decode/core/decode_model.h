#pragma once
// The decode model one decode fills: a tree of text lines, the byte range of every line found
// by the line's level and positions, the title node of every layer and the ranged field lines
// in one running sequence with their count. Writes outside the table's room are ignored, so a
// decoder can never write past it; emptying costs what the last decode wrote. The texts of all
// nodes live in one buffer that the model keeps from decode to decode, so the model allocates
// nothing once its buffers have grown to a decode's size.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace decode {

using NodeId = int32_t;
inline constexpr NodeId kNoNode = -1;

// A half-open byte range [start, end); an end of 0 means "no range".
struct ByteRange {
  uint64_t start = 0;
  uint64_t end = 0;
  bool operator==(const ByteRange&) const = default;
};

class DecodeModel {
 public:
  static constexpr int32_t kLayers = 20;           // layers 0..19 have ranges
  static constexpr int32_t kFieldsPerLayer = 100;  // field lines 0..99 a layer
  static constexpr int32_t kSubsPerField = 20;     // sub-lines 0..19 a field line
  static constexpr int32_t kFieldSlots = 40;       // FieldNodes 0..39
  static constexpr int32_t kNodeSlots = 41;        // slots of LayerNodes / FieldNodes
  // Entries of the range table, laid out as layer start, layer end, field start, field end,
  // sub-field start, sub-field end.
  static constexpr uint32_t kLayerEndBase = 20;
  static constexpr uint32_t kFieldStartBase = 40;
  static constexpr uint32_t kFieldEndBase = 2'040;
  static constexpr uint32_t kSubStartBase = 4'040;
  static constexpr uint32_t kSubEndBase = 44'040;
  static constexpr uint32_t kTableEntries = 84'040;

  DecodeModel();

  // Empties tree, texts, table, node slots, count and frame bytes; the buffers keep their room.
  void Clear();

  // The frame the decode reads (the decode view's frame buffer); Clear empties it.
  std::vector<uint8_t>& FrameBytes() { return frame_; }
  std::span<const uint8_t> FrameBytes() const { return frame_; }

  // Tree. A new top-level node is always the last one; a child the last child of its parent.
  NodeId AddTopLevel(std::string_view text);
  NodeId AddChild(NodeId parent, std::string_view text);
  // A node's text written in place: append it to NewText(), then add the node with
  // AddTopLevelOfNewText or AddChildOfNewText before anything else is added. A child of no
  // node drops the text.
  std::string& NewText() {
    newTextStart_ = texts_.size();
    return texts_;
  }
  NodeId AddTopLevelOfNewText();
  NodeId AddChildOfNewText(NodeId parent);
  // The texts of all nodes one after the other, in the order the nodes were added.
  std::string_view Texts() const { return texts_; }
  int32_t NodeCount() const { return static_cast<int32_t>(nodes_.size()); }
  bool IsNode(NodeId node) const { return node >= 0 && node < NodeCount(); }
  // Valid until the next node is added or the model is cleared.
  std::string_view Text(NodeId node) const {
    return {texts_.data() + nodes_[node].textStart, nodes_[node].textLength};
  }
  NodeId Parent(NodeId node) const { return nodes_[node].parent; }
  int32_t Level(NodeId node) const { return nodes_[node].level; }
  // Position among the node's siblings (top-level nodes: the layer index).
  int32_t Position(NodeId node) const { return nodes_[node].position; }
  int32_t ChildCount(NodeId node) const { return nodes_[node].childCount; }
  NodeId FirstChild(NodeId node) const { return nodes_[node].firstChild; }
  NodeId NextSibling(NodeId node) const { return nodes_[node].nextSibling; }
  NodeId LastChild(NodeId node) const { return nodes_[node].lastChild; }
  int32_t TopLevelCount() const { return static_cast<int32_t>(topLevel_.size()); }
  NodeId TopLevel(int32_t position) const;

  // Range table by positions; a position outside the table writes nothing and reads no range.
  void SetLayerRange(int32_t layer, ByteRange range);
  void SetLayerStart(int32_t layer, uint64_t start);
  void SetLayerEnd(int32_t layer, uint64_t end);
  void SetFieldRange(int32_t layer, int32_t field, ByteRange range);
  void SetSubRange(int32_t layer, int32_t field, int32_t sub, ByteRange range);
  ByteRange LayerRange(int32_t layer) const;
  ByteRange FieldRange(int32_t layer, int32_t field) const;
  ByteRange SubRange(int32_t layer, int32_t field, int32_t sub) const;
  // Whether the table has room for these positions.
  static bool HasLayer(int32_t layer) { return layer >= 0 && layer < kLayers; }
  static bool HasField(int32_t layer, int32_t field) {
    return HasLayer(layer) && field >= 0 && field < kFieldsPerLayer;
  }
  static bool HasSub(int32_t layer, int32_t field, int32_t sub) {
    return HasField(layer, field) && sub >= 0 && sub < kSubsPerField;
  }

  // The positions that hold a range (end not 0), in table order: layer, field or sub-field.
  struct RangePosition {
    int32_t layer;
    int32_t field = -1;  // -1 for a layer range
    int32_t sub = -1;    // -1 for a layer or field range
  };
  std::vector<RangePosition> RecordedRanges() const;

  // LayerNodes: slot L holds the title of layer L (0..19; other slots stay empty).
  void SetLayerNode(int32_t layer, NodeId node);
  NodeId LayerNode(int32_t layer) const;
  // FieldNodes: slots 0..39 hold ranged field lines; the count is kept as written.
  void SetFieldNode(int32_t slot, NodeId node);
  NodeId FieldNode(int32_t slot) const;
  void SetCount(int32_t count) { count_ = count; }
  int32_t Count() const { return count_; }

 private:
  struct Node {
    size_t textStart;  // in texts_
    size_t textLength;
    NodeId parent;
    NodeId firstChild;
    NodeId lastChild;
    NodeId nextSibling;
    int32_t level;
    int32_t position;
    int32_t childCount;
  };

  void SetEntry(uint32_t index, uint64_t value);
  // Adds the node whose text runs from newTextStart_ to the end of texts_.
  NodeId AddNewTextNode(NodeId parent);

  std::vector<uint8_t> frame_;
  std::string texts_;  // every node's text, one after the other
  size_t newTextStart_ = 0;
  std::vector<Node> nodes_;
  std::vector<NodeId> topLevel_;
  std::vector<uint64_t> table_;
  std::vector<uint32_t> written_;  // entries set since the last Clear
  std::array<NodeId, kNodeSlots> layerNodes_;
  std::array<NodeId, kFieldSlots> fieldNodes_;
  int32_t count_ = 0;
};

}  // namespace decode
