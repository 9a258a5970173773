/*
 * Adds one protocol layer to the decode model: a title at top level, then field lines and
 * sub-lines below it with the bytes they cover. Field lines with a range pass through PlaceField,
 * which records it and normally takes a FieldNodes slot; sub-lines pass through PlaceSubField,
 * which takes none. ranged_ counts the slots used, so NextField gives both the next line's slot
 * and the first field index HandOn passes on.
 */
#include "decode/core/layer_builder.h"

#include <algorithm>

namespace decode {

LayerBuilder::LayerBuilder(const DecodeCall& call, std::string_view title)
    : call_(call), title_(call.model.AddTopLevel(title)) {
  call_.model.SetLayerNode(call_.layer, title_);
}

bool LayerBuilder::RequireSize(uint64_t minimum, std::string_view malformed, Malformed place) {
  if (Fits(minimum)) return true;
  AddMalformed(malformed, place);
  return false;
}

NodeId LayerBuilder::AddMalformed(std::string_view text, Malformed place) {
  if (place == Malformed::kBesideTitle) return call_.model.AddTopLevel(text);
  return call_.model.AddChild(title_, text);
}

NodeId LayerBuilder::AddField(std::string_view text, ByteRange range) {
  return PlaceField(call_.model.AddChild(title_, text), range);
}

NodeId LayerBuilder::AddNewTextField(ByteRange range) {
  return PlaceField(call_.model.AddChildOfNewText(title_), range);
}

// Slots run on without gaps while positions count unranged lines too: with firstField 5 and only
// the first and third lines ranged, those take slots 5 and 6.
NodeId LayerBuilder::PlaceField(NodeId line, ByteRange range) {
  DecodeModel& model = call_.model;
  lastField_ = line;
  const int32_t position = model.Position(line);
  if (range.end == 0 || !DecodeModel::HasField(call_.layer, position)) return line;
  model.SetFieldRange(call_.layer, position, range);
  if (!storesSlots_) return line;
  model.SetFieldNode(NextField(), line);
  ++ranged_;
  return line;
}

NodeId LayerBuilder::AddLine(std::string_view text) {
  lastField_ = call_.model.AddChild(title_, text);
  return lastField_;
}

NodeId LayerBuilder::AddSubField(NodeId field, std::string_view text, ByteRange range) {
  return PlaceSubField(field, call_.model.AddChild(field, text), range);
}

NodeId LayerBuilder::PlaceSubField(NodeId field, NodeId line, ByteRange range) {
  DecodeModel& model = call_.model;
  // Ranges are keyed by the field's position under the title, so a sub-line hung deeper gets none.
  if (line != kNoNode && model.Parent(field) == title_) {
    model.SetSubRange(call_.layer, model.Position(field), model.Position(line), range);
  }
  return line;
}

NodeId LayerBuilder::AddChildLine(NodeId parent, std::string_view text) {
  return call_.model.AddChild(parent, text);
}

void LayerBuilder::AddFields(std::span<const FieldSpec> specs) { AddFields(specs, Offset()); }

void LayerBuilder::AddFields(std::span<const FieldSpec> specs, uint64_t base) {
  DecodeModel& model = call_.model;
  for (const FieldSpec& spec : specs) {
    // A sub spec with no field line before it has no parent and is dropped.
    if (spec.sub && lastField_ == kNoNode) continue;
    AppendFieldLineText(Frame(), base, spec, model.NewText());
    const ByteRange range = FieldLineRange(Frame(), base, spec);
    if (!spec.sub) {
      AddNewTextField(range);
    } else {
      PlaceSubField(lastField_, model.AddChildOfNewText(lastField_), range);
    }
  }
}

// In a 60-byte frame, 70 to 80 becomes the empty range 60 to 60.
ByteRange LayerBuilder::Clamped(uint64_t start, uint64_t end) const {
  return {std::min(start, FrameLength()), std::min(end, FrameLength())};
}

void LayerBuilder::HandOn(ProtocolDecoder next, uint64_t payloadOffset, uint32_t extra) const {
  CallDecoder(next, call_, payloadOffset, call_.layer + 1, NextField(), extra);
}

}  // namespace decode
