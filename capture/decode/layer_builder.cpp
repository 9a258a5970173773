/*
 * Builds one protocol layer in the model: a top-level title, the lines under it and the byte
 * ranges tied to them. As in DecodeLink, a decoder creates the builder, adds its fields and then
 * calls HandOn to run the next decoder one layer on. lastField_ is the line that sub-fields from a
 * spec table hang from, and ranged_ counts the lines that were given a slot.
 */
#include "capture/decode/layer_builder.h"

#include <algorithm>
#include <utility>

namespace decode {

LayerBuilder::LayerBuilder(const DecodeCall& call, std::string title)
    : call_(call), title_(call.model.AddTopLevel(std::move(title))) {
  call_.model.SetLayerNode(call_.layer, title_);
}

bool LayerBuilder::RequireSize(uint64_t minimum, std::string_view malformed, Malformed place) {
  if (Fits(minimum)) return true;
  AddMalformed(std::string(malformed), place);
  return false;
}

NodeId LayerBuilder::AddMalformed(std::string text, Malformed place) {
  if (place == Malformed::kBesideTitle) return call_.model.AddTopLevel(std::move(text));
  return call_.model.AddChild(title_, std::move(text));
}

NodeId LayerBuilder::AddField(std::string text, ByteRange range) {
  DecodeModel& model = call_.model;
  const NodeId line = model.AddChild(title_, std::move(text));
  lastField_ = line;
  const int32_t position = model.Position(line);
  // A line without a range, or at a position the layer cannot record, stays in the tree but takes
  // no slot and leaves ranged_ alone.
  if (range.end == 0 || !DecodeModel::HasField(call_.layer, position)) return line;
  model.SetFieldRange(call_.layer, position, range);
  if (!storesSlots_) return line;
  model.SetFieldNode(NextField(), line);
  ++ranged_;
  return line;
}

NodeId LayerBuilder::AddLine(std::string text) {
  lastField_ = call_.model.AddChild(title_, std::move(text));
  return lastField_;
}

NodeId LayerBuilder::AddSubField(NodeId field, std::string text, ByteRange range) {
  DecodeModel& model = call_.model;
  const NodeId line = model.AddChild(field, std::move(text));
  // Sub-ranges are stored by the field's position under the title, so a line nested deeper gets
  // its text but no range.
  if (line != kNoNode && model.Parent(field) == title_) {
    model.SetSubRange(call_.layer, model.Position(field), model.Position(line), range);
  }
  return line;
}

NodeId LayerBuilder::AddChildLine(NodeId parent, std::string text) {
  return call_.model.AddChild(parent, std::move(text));
}

void LayerBuilder::AddFields(std::span<const FieldSpec> specs) { AddFields(specs, Offset()); }

void LayerBuilder::AddFields(std::span<const FieldSpec> specs, uint64_t base) {
  for (const FieldSpec& spec : specs) {
    std::string text = FieldLineText(Frame(), base, spec);
    const ByteRange range = FieldLineRange(Frame(), base, spec);
    // A sub-spec does not move lastField_, so several in a row land under the same line. One that
    // comes before any line is left out.
    if (!spec.sub) {
      AddField(std::move(text), range);
    } else if (lastField_ != kNoNode) {
      AddSubField(lastField_, std::move(text), range);
    }
  }
}

ByteRange LayerBuilder::Clamped(uint64_t start, uint64_t end) const {
  return {std::min(start, FrameLength()), std::min(end, FrameLength())};
}

void LayerBuilder::HandOn(ProtocolDecoder next, uint64_t payloadOffset, uint32_t extra) const {
  // Call this after the layer's fields are added, as the next decoder receives NextField() as it
  // stands now.
  CallDecoder(next, call_, payloadOffset, call_.layer + 1, NextField(), extra);
}

}  // namespace decode
