#pragma once
// Builds one decoder's layer in the order every decoder follows: title, size test, field lines
// with their ranges and FieldNodes slots, layer range, count, hand-on. It keeps the rules that
// make the view's lookups work: a line's range sits at the positions it was added at, and only
// lines that got a range take a FieldNodes slot, one after the other from the first field
// index. Lines past the table's room (field 100+, sub-line 20+, layer 20+) are shown without a
// range; slots past 39 are not written but still counted.

#include <cstdint>
#include <span>
#include <string_view>

#include "decode/core/decoder.h"
#include "decode/core/field_spec.h"

namespace decode {

// Where a decoder puts its malformed line.
enum class Malformed : uint8_t {
  kUnderTitle,   // the title's only child
  kBesideTitle,  // a further top-level line after the title (no layer of its own)
};

class LayerBuilder {
 public:
  // Appends the title as the last top-level node and records it in LayerNodes[L].
  LayerBuilder(const DecodeCall& call, std::string_view title);

  const DecodeCall& Call() const { return call_; }
  const FrameReader& Frame() const { return call_.frame; }
  DecodeState& State() const { return call_.state; }
  uint64_t Offset() const { return call_.offset; }
  uint64_t FrameLength() const { return call_.frame.Length(); }
  int32_t Layer() const { return call_.layer; }
  uint32_t Extra() const { return call_.extra; }
  NodeId Title() const { return title_; }

  // Layer range (table entries L and 20 + L).
  void SetLayerStart(uint64_t start) const { call_.model.SetLayerStart(call_.layer, start); }
  void SetLayerEnd(uint64_t end) const { call_.model.SetLayerEnd(call_.layer, end); }

  // Size test: true when minimum bytes from the header offset fit in the frame.
  bool Fits(uint64_t minimum) const { return call_.frame.Fits(call_.offset, minimum); }
  // Fits, or else adds the malformed text where `place` says and gives false.
  bool RequireSize(uint64_t minimum, std::string_view malformed, Malformed place);
  NodeId AddMalformed(std::string_view text, Malformed place);

  // A field line (child of the title) with its range; it takes the next FieldNodes slot when
  // the range is recorded (end not 0, field position below 100).
  NodeId AddField(std::string_view text, ByteRange range);
  // The same for a line whose text was written in place to Call().model.NewText().
  NodeId AddNewTextField(ByteRange range);
  // For decoders that store none of their lines in FieldNodes: from here on field lines get
  // their ranges but no slot, and F is left as found.
  void StoreNoFieldSlots() { storesSlots_ = false; }
  // A field line shown without a range: no slot.
  NodeId AddLine(std::string_view text);
  // A sub-line of a field line with its range (sub-field (L, k, s)); takes no slot.
  NodeId AddSubField(NodeId field, std::string_view text, ByteRange range);
  // A line under any line without a range (sub-lines without one, level-3 lines and deeper).
  NodeId AddChildLine(NodeId parent, std::string_view text);

  // Runs a table of field specs from base (the header offset when not given).
  void AddFields(std::span<const FieldSpec> specs);
  void AddFields(std::span<const FieldSpec> specs, uint64_t base);

  // [start, end) with both ends at most the frame length, for decoders that clamp.
  ByteRange Clamped(uint64_t start, uint64_t end) const;

  // n, the ranged field lines added so far, and F + n, the next layer's first field index.
  int32_t RangedFields() const { return ranged_; }
  int32_t NextField() const { return call_.firstField + ranged_; }
  // The count (FieldNodes slot 40) is written only here: F + n, or a value the decoder's
  // rules give.
  void WriteCount() const { call_.model.SetCount(NextField()); }
  void WriteCount(int32_t count) const { call_.model.SetCount(count); }

  // Calls next at payloadOffset with layer L + 1 and first field F + n (nothing past layer 19).
  void HandOn(ProtocolDecoder next, uint64_t payloadOffset, uint32_t extra = 0) const;

 private:
  // The steps after a field line or sub-line (already a node) was added.
  NodeId PlaceField(NodeId line, ByteRange range);
  NodeId PlaceSubField(NodeId field, NodeId line, ByteRange range);

  DecodeCall call_;
  NodeId title_;
  NodeId lastField_ = kNoNode;  // the field line the next spec sub-line goes under
  int32_t ranged_ = 0;
  bool storesSlots_ = true;
};

}  // namespace decode
