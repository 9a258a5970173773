/*
 * Links tree lines and frame bytes in both directions, using the ranges stored in the model.
 * RangeOfLine climbs from a line to its title to learn its place in the range table. LineOfByte
 * tries the fields of all layers from 1 up before any layer range, so a field line wins over a
 * title.
 */
#include "decode/core/decode_lookup.h"

#include <optional>

namespace decode {

namespace {

bool Holds(ByteRange range, uint64_t offset) {
  return range.end != 0 && range.start <= offset && offset < range.end;
}

// The field walk: the slot's node (kNoNode for an empty slot) when a numbered field holds the
// byte, nothing when none does before the numbering passes the count.
std::optional<NodeId> FieldOfByte(const DecodeModel& model, uint64_t offset) {
  int32_t numbered = 0;
  for (int32_t layer = 1; layer < DecodeModel::kLayers; ++layer) {
    for (int32_t field = 0; field < DecodeModel::kFieldsPerLayer; ++field) {
      const ByteRange range = model.FieldRange(layer, field);
      if (range.end == 0) continue;
      // The number runs on across layers: after three ranged fields in layer 1, the first one in
      // layer 2 is number 4, and its node is in slot 3.
      if (++numbered > model.Count()) return std::nullopt;
      if (Holds(range, offset)) return model.FieldNode(numbered - 1);
    }
  }
  return std::nullopt;
}

}  // namespace

ByteRange RangeOfLine(const DecodeModel& model, NodeId line) {
  if (!model.IsNode(line)) return {};
  switch (model.Level(line)) {
    case 0: return model.LayerRange(model.Position(line));
    case 1: {
      const NodeId title = model.Parent(line);
      return model.FieldRange(model.Position(title), model.Position(line));
    }
    case 2: {
      const NodeId field = model.Parent(line);
      const NodeId title = model.Parent(field);
      return model.SubRange(model.Position(title), model.Position(field), model.Position(line));
    }
    default: return {};
  }
}

NodeId LineOfByte(const DecodeModel& model, uint64_t offset) {
  const std::optional<NodeId> field = FieldOfByte(model, offset);
  // A field whose slot is empty also ends the search here, with kNoNode; no title is tried.
  if (field) return *field;
  for (int32_t layer = 1; layer < DecodeModel::kLayers; ++layer) {
    if (Holds(model.LayerRange(layer), offset)) return model.LayerNode(layer);
  }
  return kNoNode;
}

}  // namespace decode
